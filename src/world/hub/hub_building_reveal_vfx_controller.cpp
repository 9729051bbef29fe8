/*
 * Animates a building model in or out by driving shader values from curves over RevealDuration.
 * UpgradeTo and UpgradeFrom set the starting values and the fade direction, then start
 * AnimateReveal, which evaluates that direction's curves each frame, pushes them through
 * SetMaterialProperties and finally sets the resting state. CurrentFadeState is shared by them
 * all: it selects the curves, the render layer and whether the model ends shown or hidden.
 */
#include "world/hub/hub_building_reveal_vfx_controller.h"

#include "core/core_manager.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/material.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Buildings {

void HubBuildingRevealVFXController::Describe(Engine::Type<HubBuildingRevealVFXController>& type) {
    type.Field("BuildingMeshRenderer", &HubBuildingRevealVFXController::BuildingMeshRenderer);
    type.Field("VFXRoot", &HubBuildingRevealVFXController::VFXRoot);
    type.Field("RevealParticles", &HubBuildingRevealVFXController::RevealParticles);
    type.Field("GlowCenterTransform", &HubBuildingRevealVFXController::GlowCenterTransform);
    type.Field("RevealParticlesPlayTime", &HubBuildingRevealVFXController::RevealParticlesPlayTime);
    type.Field("MinGlowHeight", &HubBuildingRevealVFXController::MinGlowHeight);
    type.Field("MaxGlowHeight", &HubBuildingRevealVFXController::MaxGlowHeight);
    type.Field("GlowSoftness", &HubBuildingRevealVFXController::GlowSoftness);
    type.Field("GlowRange", &HubBuildingRevealVFXController::GlowRange);
    type.Field("GlowColor", &HubBuildingRevealVFXController::GlowColor);
    type.Field("RevealDuration", &HubBuildingRevealVFXController::RevealDuration);
    type.Field("GlowAmountCurve", &HubBuildingRevealVFXController::GlowAmountCurve);
    type.Field("GlowHeightCurve", &HubBuildingRevealVFXController::GlowHeightCurve);
    type.Field("AlphaCutOffCurve", &HubBuildingRevealVFXController::AlphaCutOffCurve);
    type.Field("InnerWipeCurve", &HubBuildingRevealVFXController::InnerWipeCurve);
    type.Field("GlowAmountFadeOutCurve", &HubBuildingRevealVFXController::GlowAmountFadeOutCurve);
    type.Field("GlowHeightFadeOutCurve", &HubBuildingRevealVFXController::GlowHeightFadeOutCurve);
    type.Field("AlphaFadeOutCurve", &HubBuildingRevealVFXController::AlphaFadeOutCurve);
    type.Field("DebugLowerLevelBuildingController", &HubBuildingRevealVFXController::DebugLowerLevelBuildingController);
    type.Action("DebugResetReveal", &HubBuildingRevealVFXController::DebugResetReveal);
}

void HubBuildingRevealVFXController::SetMaterialProperties() {
    if (!BuildingMeshRenderer) return;
    Engine::PropertyBlock& values = BuildingMeshRenderer->Properties;
    values.SetFloat("_GlowAmount", GlowAmount);
    // The shader's two names are crossed, and the authored models are tuned to that.
    values.SetFloat("_GlowSoftness", GlowRange);
    values.SetFloat("_GlowRange", GlowSoftness);
    values.SetFloat("_InnerWipe", InnerWipe);
    // The completion runs from 0 to 1 between the two heights: 0.5 between 0 and 6 gives 3. The
    // clamp keeps a curve that overshoots from leaving that range.
    values.SetFloat("_GlowHeightThreshold",
                    MinGlowHeight + (MaxGlowHeight - MinGlowHeight) * std::clamp(GlowHeightCompletion, 0.0f, 1.0f));
    values.SetColor("_GlowColor", GlowColor);
    const Engine::Vec3 origin = GlowCenterTransform ? GlowCenterTransform->Position() : Owner().Position();
    values.SetVector("_GlowOriginWS", {origin, 0});
    values.SetFloat("_Cutoff", Cutoff);
    // The clip switch goes out twice, as a value in the property block and as a keyword on the
    // renderer's own material; the two must change together.
    values.SetFloat("_AlphaClip", EnableAlphaClip ? 1.0f : 0.0f);
    BuildingMeshRenderer->OwnMaterial().SetKeyword("_ALPHATEST_ON", EnableAlphaClip);
}

void HubBuildingRevealVFXController::SetRenderSettings() {
    if (!BuildingMeshRenderer || !GlowCenterTransform) return;
    // A model fading out and one fading in are put on different layers, and a model at rest goes
    // back to the default one.
    const char* layer = CurrentFadeState == FadeState::FadingOut  ? "Highlighted2"
                        : CurrentFadeState == FadeState::FadingIn ? "Highlighted"
                                                                  : "Default";
    BuildingMeshRenderer->Owner().SetLayer(layer);
    SetMaterialProperties();
}

void HubBuildingRevealVFXController::EnableVFX(bool enable) {
    if (VFXRoot) VFXRoot->SetActive(enable);
}

// With clipping on and the cutoff at 1, these values match the start of the default fade-in
// curves, so the first animated frame does not jump.
void HubBuildingRevealVFXController::InitUpgradeTo() {
    EnableVFX(false);
    if (BuildingMeshRenderer) BuildingMeshRenderer->SetEnabled(false);
    CurrentFadeState = FadeState::FadingIn;
    Cutoff = 1;
    InnerWipe = 0.1f;
    EnableAlphaClip = true;
    GlowHeightCompletion = 0;
    GlowAmount = 0;
    SetRenderSettings();
}

// The cutoff of 0 is where the default fade-out curve starts; that curve reaches 1 at a tenth of
// the duration, 0.2 seconds of 2.
void HubBuildingRevealVFXController::InitUpgradeFrom() {
    EnableVFX(true);
    if (BuildingMeshRenderer) BuildingMeshRenderer->SetEnabled(true);
    Cutoff = 0;
    EnableAlphaClip = true;
    CurrentFadeState = FadeState::FadingOut;
    InnerWipe = 0.1f;
    GlowHeightCompletion = 0;
    GlowAmount = 0;
    SetRenderSettings();
}

// Puts both models at the start of the effect without playing it.
void HubBuildingRevealVFXController::DebugResetReveal() {
    if (DebugLowerLevelBuildingController) DebugLowerLevelBuildingController->InitUpgradeFrom();
    InitUpgradeTo();
}

void HubBuildingRevealVFXController::UpgradeFrom() {
    InitUpgradeFrom();
    CurrentFadeState = FadeState::FadingOut;
    // InitUpgradeFrom has just switched the effect root on; it stays off here until the particles'
    // time comes.
    EnableVFX(false);
    // A second loop would write the same values as the first. One already running reads the fade
    // state every frame, so it carries on in the new direction from the time it has reached.
    if (!IsAnimatingReveal_) static_cast<void>(AnimateReveal());
}

Engine::Task<> HubBuildingRevealVFXController::UpgradeTo() {
    // Not awaited, so that the lower level fades out alongside this model's fade-in.
    if (DebugLowerLevelBuildingController) DebugLowerLevelBuildingController->UpgradeFrom();
    SetRevealParticleSystemShape();
    CurrentFadeState = FadeState::FadingIn;
    InitUpgradeTo();
    // InitUpgradeTo hid the renderer; it may show now that the starting values are in place.
    if (BuildingMeshRenderer) BuildingMeshRenderer->SetEnabled(true);
    if (!IsAnimatingReveal_) co_await AnimateReveal();
}

void HubBuildingRevealVFXController::SetRevealParticleSystemShape() {
    if (!RevealParticles || !BuildingMeshRenderer) return;
    RevealParticles->Shape = Engine::EmitterShape::Mesh;
    RevealParticles->Mesh = BuildingMeshRenderer->Mesh;
    RevealParticles->NormalOffset = 0.2f;
    // Every way out of the surface alike.
    RevealParticles->Spread = 180;
}

Engine::Task<> HubBuildingRevealVFXController::AnimateReveal() {
    IsAnimatingReveal_ = true;
    bool particlesPlayed = false;
    if (auto* audio = Studio::Core::CoreManager::AudioManager()) {
        audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxBuildingUpgradeSeq);
    }
    // A RevealDuration of 0 makes this 0 / 0, which is not a number and compares false, so the
    // loop is skipped and the end values are set at once.
    for (float elapsed = 0; elapsed / RevealDuration < 1;) {
        const float t = elapsed / RevealDuration;
        if (RevealParticles && !particlesPlayed && elapsed >= RevealParticlesPlayTime) {
            RevealParticles->Play();
            particlesPlayed = true;
            EnableVFX(true);
        }
        if (CurrentFadeState == FadeState::FadingIn) {
            GlowHeightCompletion = GlowHeightCurve.Evaluate(t);
            GlowAmount = GlowAmountCurve.Evaluate(t);
            Cutoff = AlphaCutOffCurve.Evaluate(t);
            InnerWipe = InnerWipeCurve.Evaluate(t);
        } else if (CurrentFadeState == FadeState::FadingOut) {
            GlowHeightCompletion = GlowHeightFadeOutCurve.Evaluate(t);
            GlowAmount = GlowAmountFadeOutCurve.Evaluate(t);
            Cutoff = AlphaFadeOutCurve.Evaluate(t);
            InnerWipe = 0.1f;
        }
        // Only the shader values change from frame to frame; the layer was set when the fade was
        // prepared.
        SetMaterialProperties();
        elapsed += Engine::Time().DeltaTime();
        co_await Engine::NextUpdate();
    }
    // Catches a play time that the loop never reached. With the defaults both times are 2 seconds
    // and the loop ends before elapsed gets there, so the burst starts here.
    if (RevealParticles && !particlesPlayed) RevealParticles->Play();
    Cutoff = 0;
    EnableAlphaClip = false;
    GlowHeightCompletion = 1;
    GlowAmount = 0;
    if (CurrentFadeState == FadeState::FadingOut) {
        InnerWipe = 0.1f;
        // Clipping has just been turned off, so an old model left enabled would reappear whole.
        if (BuildingMeshRenderer) BuildingMeshRenderer->SetEnabled(false);
        EnableVFX(false);
    } else {
        InnerWipe = 4;
    }
    // Must come before SetRenderSettings, which picks the default layer from it, and after the
    // check above, which still needs the direction.
    CurrentFadeState = FadeState::None;
    SetRenderSettings();
    IsAnimatingReveal_ = false;
}

}  // namespace Korvex::Buildings
