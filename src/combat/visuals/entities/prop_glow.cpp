/*
 * Animates a prop's glow through activation and expiry and, in a separate component, feeds a blend
 * value and a glow origin to a shared material. Animate moves a phase's progress from 0 to 1 over
 * the frames, and SetRenderSettings turns that progress into shader values and lamp strength by
 * way of the curves. Both phases share State, which decides whose look is written, whichever loop
 * makes the step. SetStored is the resting point, and OnStart begins there. Shader values go into
 * the renderer's property block, while the alpha-test keyword is set on its material.
 */
#include "combat/visuals/entities/prop_glow.h"

#include "combat/scene/probe_texture.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"

namespace Korvex::Combat {

namespace {

/// The layer that draws the glowing mesh with its outline.
constexpr const char* GlowLayer = "Highlighted2";

}  // namespace

void PropGlowController::Describe(Engine::Type<PropGlowController>& type) {
    type.Field("RenderMesh", &PropGlowController::RenderMesh);
    type.Field("ParticleSets", &PropGlowController::ParticleSets);
    type.Field("State", &PropGlowController::State);
    type.Field("GlowCenterTransform", &PropGlowController::GlowCenterTransform);
    type.Field("ProbeLight", &PropGlowController::ProbeLight);
    type.Field("GlowSoftness", &PropGlowController::GlowSoftness);
    type.Field("GlowRange", &PropGlowController::GlowRange);
    type.Field("GlowColor", &PropGlowController::GlowColor);
    type.Field("GlowColor2", &PropGlowController::GlowColor2);
    type.Field("ExpireDuration", &PropGlowController::ExpireDuration);
    type.Field("ActivationDuration", &PropGlowController::ActivationDuration);
    type.Field("DefaultLightStrength", &PropGlowController::DefaultLightStrength);
    type.Field("ExpireGlowAmountCurve", &PropGlowController::ExpireGlowAmountCurve);
    type.Field("ExpireGlowAmount2Curve", &PropGlowController::ExpireGlowAmount2Curve);
    type.Field("ExpireAlphaCutOffCurve", &PropGlowController::ExpireAlphaCutOffCurve);
    type.Field("ExpireLightBrightnessCurve", &PropGlowController::ExpireLightBrightnessCurve);
    type.Field("ExpireGlowRangeCurve", &PropGlowController::ExpireGlowRangeCurve);
    type.Field("ActivationGlowAmountCurve", &PropGlowController::ActivationGlowAmountCurve);
    type.Field("ActivationLightBrightnessCurve", &PropGlowController::ActivationLightBrightnessCurve);
    type.Action("SetStored", &PropGlowController::SetStored);
    type.Action("AnimateActivation", &PropGlowController::AnimateActivation);
    type.Action("AnimateExpire", &PropGlowController::AnimateExpire);
    type.Action("PlayParticlesEvent", &PropGlowController::PlayParticlesEvent);
}

void PropGlowController::OnStart() {
    SetStored();
}

void PropGlowController::SetMaterialProperties(Engine::Renderer& renderer) const {
    Engine::PropertyBlock& values = renderer.Properties;
    // Activation comes through here too, with the progress of expiry. After SetStored that is 0,
    // so by the default values the range is 2 * 1 = 2 and the wipe is 0.
    const float e = ExpireProgression;
    values.SetFloat("_GlowAmount2", ExpireGlowAmount2Curve.Evaluate(e));
    values.SetFloat("_GlowRange", GlowRange * ExpireGlowRangeCurve.Evaluate(e));
    values.SetFloat("_GlowSoftness", GlowSoftness);
    values.SetFloat("_InnerWipe", e);
    values.SetColor("_GlowColor", GlowColor);
    values.SetColor("_GlowColor2", GlowColor2);
    if (GlowCenterTransform) values.SetVector("_GlowOriginWS", {GlowCenterTransform->Position(), 0});
}

// The cut-off and its switch are values in the property block, but the keyword belongs to the
// material, so all three are written together to keep them in agreement.
void PropGlowController::SetAlphaClip(Engine::Renderer& renderer, bool enabled, float cutoff) const {
    renderer.Properties.SetFloat("_Cutoff", cutoff);
    renderer.Properties.SetFloat("_AlphaClip", enabled ? 1.0f : 0.0f);
    renderer.OwnMaterial().SetKeyword("_ALPHATEST_ON", enabled);
}

void PropGlowController::SetLightStrength(float strength) const {
    if (ProbeLight) ProbeLight->LightStrength = strength;
}

void PropGlowController::SetStored() {
    State = AnimState::Stored;
    EnableAlphaClip = false;
    // Must come before the mesh is written, because SetMaterialProperties reads ExpireProgression
    // and would otherwise keep the wipe of a prop that has expired.
    ExpireProgression = ActivationProgression = 0;
    if (RenderMesh) {
        RenderMesh->Owner().SetLayer(GlowLayer);
        RenderMesh->SetEnabled(false);
        RenderMesh->Properties.SetFloat("_GlowAmount", ExpireGlowAmountCurve.Evaluate(0));
        SetMaterialProperties(*RenderMesh);
        SetAlphaClip(*RenderMesh, false, ExpireAlphaCutOffCurve.Evaluate(0));
    }
    SetLightStrength(DefaultLightStrength);
}

// Stored matches neither branch, so a step in that state sets the layer and nothing more. Without
// a mesh or a centre no step writes anything, the lamp included.
void PropGlowController::SetRenderSettings() {
    if (!RenderMesh || !GlowCenterTransform) return;
    RenderMesh->Owner().SetLayer(GlowLayer);
    if (State == AnimState::Activated) {
        RenderMesh->Properties.SetFloat("_GlowAmount", ActivationGlowAmountCurve.Evaluate(ActivationProgression));
        SetMaterialProperties(*RenderMesh);
        SetLightStrength(ActivationLightBrightnessCurve.Evaluate(ActivationProgression));
    } else if (State == AnimState::Expired) {
        const float e = ExpireProgression;
        RenderMesh->Properties.SetFloat("_GlowAmount", ExpireGlowAmountCurve.Evaluate(e));
        SetMaterialProperties(*RenderMesh);
        SetAlphaClip(*RenderMesh, EnableAlphaClip, ExpireAlphaCutOffCurve.Evaluate(e));
        SetLightStrength(ExpireLightBrightnessCurve.Evaluate(e));
    }
}

Engine::Task<> PropGlowController::AnimateActivation() {
    return Animate(AnimState::Activated);
}

Engine::Task<> PropGlowController::AnimateExpire() {
    return Animate(AnimState::Expired);
}

/// Each phase writes by the current state, so a phase started while the other runs takes over the look.
Engine::Task<> PropGlowController::Animate(AnimState phase) {
    const bool expiring = phase == AnimState::Expired;
    State = phase;
    if (RenderMesh) RenderMesh->SetEnabled(true);
    bool& running = expiring ? isAnimatingExpire : isAnimatingActivation;
    // The loop that already runs carries the phase to its end. State was set above, so a repeated
    // call still brings the look back to this phase if the other had taken over.
    if (running) co_return;
    running = true;
    if (expiring) EnableAlphaClip = true;
    float& progression = expiring ? ExpireProgression : ActivationProgression;
    const float& duration = expiring ? ExpireDuration : ActivationDuration;
    // With a duration of 2 and frames of half a second, the steps show 0, 0.25, 0.5 and 0.75; then
    // t is 2, the loop ends and the lines after it write the exact 1. A duration of 0 makes 0 / 0,
    // which is not a number and so not below 1, and the phase goes straight to its end.
    for (float t = 0; t / duration < 1;) {
        progression = std::clamp(t / duration, 0.0f, 1.0f);
        SetRenderSettings();
        t += Engine::Time().DeltaTime();
        co_await Engine::NextUpdate(DestroyToken());
        // The wait can also end because the component is destroyed. `progression`, `duration` and
        // `running` refer to its members, so nothing may touch them after that.
        if (IsDestroyed()) co_return;
    }
    progression = 1;
    SetRenderSettings();
    running = false;
}

void PropGlowController::PlayParticlesEvent(int index) {
    // Indices outside the list and empty entries are ignored: with three sets, -1 and 3 play
    // nothing.
    if (index < 0 || index >= std::ssize(ParticleSets) || !ParticleSets[index]) return;
    ParticleSets[index]->Play(Engine::ParticleSystem::Children::Include);
}

void GlowPropertiesSetter::Describe(Engine::Type<GlowPropertiesSetter>& type) {
    type.Field("GlowTransform", &GlowPropertiesSetter::GlowTransform);
    type.Field("MeshRenderer", &GlowPropertiesSetter::MeshRenderer);
    type.Field("SkinnedMeshRenderer", &GlowPropertiesSetter::SkinnedMeshRenderer);
    type.Field("useSkinnedMesh", &GlowPropertiesSetter::useSkinnedMesh);
    type.Field("BlendValue", &GlowPropertiesSetter::BlendValue);
    type.Field("DefaultBlendValue", &GlowPropertiesSetter::DefaultBlendValue);
    type.Action("SetGlowPosition", &GlowPropertiesSetter::SetGlowPosition);
}

// Null when the chosen slot is empty, even if the other one is filled; the callers then write
// nothing.
Engine::Renderer* GlowPropertiesSetter::Target() const {
    return useSkinnedMesh ? SkinnedMeshRenderer.Get() : MeshRenderer.Get();
}

// Holds only until the first late update, which writes BlendValue over it.
void GlowPropertiesSetter::OnStart() {
    if (auto* target = Target()) target->SharedMaterial()->SetFloat("_BaseBlend", DefaultBlendValue);
}

// The material is shared, so the value shows on whatever else draws with it, and of two setters on
// one material the last to run wins.
void GlowPropertiesSetter::OnLateUpdate() {
    if (auto* target = Target()) target->SharedMaterial()->SetFloat("_BaseBlend", BlendValue);
}

// Takes the position once per call, unlike the blend value, so a GlowTransform that moves needs a
// new call.
void GlowPropertiesSetter::SetGlowPosition() {
    auto* target = Target();
    if (target && GlowTransform) target->SharedMaterial()->SetVector("_GlowOriginWS", {GlowTransform->Position(), 0});
}

}  // namespace Korvex::Combat
