/*
 * Plays a figure's own effects and dissolves or restores its model. Animation events name an
 * effect set and an entry, which Place looks up, while the fade calls all go through FadeAsync,
 * which steps the cutoff each update, has ApplyAlphaClip write it to renderers, shadows and
 * lights, and ends in FinishFade. The fades share one counter and the current cutoff, so a new
 * fade takes over from a running one. Impacts are played on the target, followed by blood when the
 * struck figure bleeds.
 */
#include "combat/visuals/effects/character_local_vfx.h"

#include "combat/visuals/effects/grid_blood.h"
#include "combat/visuals/effects/line_vfx.h"
#include "combat/visuals/effects/local_vfx.h"
#include "combat/visuals/entities/entity_visual_base.h"

#include "engine/reflect/type.h"
#include "engine/render/lighting.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"

namespace Korvex::Combat {

void CharacterLocalVFX::Describe(Engine::Type<CharacterLocalVFX>& type) {
    type.Field("Blood", &CharacterLocalVFX::Blood);
    type.Field("AttackVFX", &CharacterLocalVFX::AttackVFX);
    type.Field("AttackImpactVFX", &CharacterLocalVFX::AttackImpactVFX);
    type.Field("CriticalAttackVFX", &CharacterLocalVFX::CriticalAttackVFX);
    type.Field("CriticalAttackImpactVFX", &CharacterLocalVFX::CriticalAttackImpactVFX);
    type.Field("Ability1VFX", &CharacterLocalVFX::Ability1VFX);
    type.Field("Ability2VFX", &CharacterLocalVFX::Ability2VFX);
    type.Field("Ability3VFX", &CharacterLocalVFX::Ability3VFX);
    type.Field("VFXSlots", &CharacterLocalVFX::VFXSlots);
    type.Field("ImpactPoints", &CharacterLocalVFX::ImpactPoints);
    type.Field("Lights", &CharacterLocalVFX::Lights);
    type.Field("LightBrightnessCurve", &CharacterLocalVFX::LightBrightnessCurve);
    type.Field("VFXRoot", &CharacterLocalVFX::VFXRoot);
    type.Field("ErosionRenderables", &CharacterLocalVFX::ErosionRenderables);
    type.Field("ShadowRenderables", &CharacterLocalVFX::ShadowRenderables);
    type.Field("DeathVFX", &CharacterLocalVFX::DeathVFX);
    type.Field("PersistentCharacterVFX", &CharacterLocalVFX::PersistentCharacterVFX);
    type.Field("ToggleableCharacterVFX", &CharacterLocalVFX::ToggleableCharacterVFX);
    type.Field("EnrageVFX", &CharacterLocalVFX::EnrageVFX);
    type.Field("AlphaBlendRenderables", &CharacterLocalVFX::AlphaBlendRenderables);
    type.Field("FadedShadowColor", &CharacterLocalVFX::FadedShadowColor);
    type.Field("VisibleShadowColor", &CharacterLocalVFX::VisibleShadowColor);
    type.Field("DeathFadeDuration", &CharacterLocalVFX::DeathFadeDuration);
    type.Field("SimulatedLineVFXController", &CharacterLocalVFX::SimulatedLineVFXController);
    type.Action("DeathFade", &CharacterLocalVFX::DeathFade);
    type.Action("DeathFadeManual", &CharacterLocalVFX::DeathFadeManual);
    type.Action("ResetAlphaTest", &CharacterLocalVFX::ResetAlphaTest);
    type.Action("PlayLocalVFX", &CharacterLocalVFX::PlayLocalVFX);
    type.Action("PlayLocalVFXParented", &CharacterLocalVFX::PlayLocalVFXParented);
    type.Action("PlayLocalVFXAtRoot", &CharacterLocalVFX::PlayLocalVFXAtRoot);
    type.Action("SimulateTargetDamage", &CharacterLocalVFX::SimulateTargetDamage);
    type.Action("AlphaClipFadeInEvent", &CharacterLocalVFX::AlphaClipFadeInEvent);
    type.Action("AlphaClipFadeOutEvent", &CharacterLocalVFX::AlphaClipFadeOutEvent);
    type.Action("SetEnrageVFX", &CharacterLocalVFX::SetEnrageVFX);
    type.Action("EnableToggleableVFX", &CharacterLocalVFX::EnableToggleableVFX);
    type.Action("DisableToggleableVFX", &CharacterLocalVFX::DisableToggleableVFX);
    type.Action("SimulateVFXSet", &CharacterLocalVFX::SimulateVFXSet);
}

namespace {

void PlayEffect(Engine::SceneObject& effect) {
    PlayEffectObject(effect);
}

}  // namespace

// Gathers what ErosionRenderables still holds, leaving out empty references. The plain pointers
// are meant for immediate use, and ApplyAlphaClip asks for a new list at each step.
std::vector<Engine::Renderer*> CharacterLocalVFX::OpaqueRenderers() const {
    std::vector<Engine::Renderer*> renderers;
    for (const Engine::Ref<Engine::Renderer>& renderer : ErosionRenderables) {
        if (renderer) renderers.push_back(renderer.Get());
    }
    return renderers;
}

// Each figure dissolves on materials of its own: the figures of a side share their materials, so that one clipped in
// place would dissolve all of them.

void CharacterLocalVFX::AlphaClipFadeIn(float duration) {
    // Starting from the current cutoff avoids a jump when a fade-out is interrupted: one stopped
    // at 0.4 goes from 0.4 to 0 over the full duration. A figure already at 0 gets a duration of
    // zero, which skips the steps but still ends any older fade and runs the finishing work.
    FadeAsync(CurrentAlphaClip, 0.0f, CurrentAlphaClip == 0.0f ? 0.0f : duration, 0.0f).Forget();
}

void CharacterLocalVFX::AlphaClipFadeOut(float duration) {
    FadeAsync(CurrentAlphaClip, 1.0f, CurrentAlphaClip == 1.0f ? 0.0f : duration, 0.0f).Forget();
}

// The event's float is the delay in seconds before the model starts to dissolve. The death effect
// and the end of the enrage stages do not wait for it.
void CharacterLocalVFX::DeathFade(Engine::AnimationEvent event) {
    ResetEnrage(false);
    if (DeathVFX) PlayEffect(*DeathVFX);
    FadeAsync(CurrentAlphaClip, 1.0f, DeathFadeDuration, event.Float).Forget();
}

void CharacterLocalVFX::DeathFadeManual() {
    // A fade of either direction blocks this one, including a DeathFade still waiting out its
    // delay, so the death effect is not started twice.
    if (IsAlphaEroding_) return;
    if (DeathVFX) PlayEffect(*DeathVFX);
    FadeAsync(CurrentAlphaClip, 1.0f, DeathFadeDuration, 0.0f).Forget();
}

// The starting cutoff is taken before the delay and stays right through it, because an older fade
// stops writing once the counter has moved on. Each wait is followed by a check of the counter,
// and a new wait added here needs the same check.
Engine::Task<> CharacterLocalVFX::FadeAsync(float from, float to, float duration, float delay) {
    // A newer fade ends an older one, so that a figure hidden during its fade-in stays hidden.
    const int fade = ++Fade_;
    // Set before the delay, so that a fade which is still waiting already counts as running.
    IsAlphaEroding_ = true;
    const Engine::CancellationToken token = DestroyToken();
    if (delay > 0.0f) {
        // The delay is rounded to whole milliseconds: 0.2504 becomes 0.25.
        co_await Engine::Delay(std::nearbyint(delay * 1000.0f) / 1000.0, token);
        if (fade != Fade_ || token.IsCancellationRequested()) co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // A fade from 0 to 1 over 2 seconds has progress 0.25 and cutoff 0.25 after half a second.
        // The loop condition keeps progress below 1 and keeps a zero duration from reaching the
        // division.
        const float progress = elapsed / duration;
        ApplyAlphaClip(from + (to - from) * progress, progress, from, to);
        co_await Engine::NextUpdate(token);
        // IsAlphaEroding_ is left set on purpose here: the newer fade has set it too and clears it
        // when it finishes.
        if (fade != Fade_) co_return;
        elapsed += Engine::Time().DeltaTime();
    }
    // The loop stops short of the end, so the exact target is written here. With a duration of
    // zero this is the only step.
    ApplyAlphaClip(to, 1.0f, from, to);
    FinishFade(to);
    IsAlphaEroding_ = false;
}

// The cutoff runs from 0, fully visible, to 1, fully dissolved, and drives the model, while
// progress runs from 0 to 1 in either direction and drives the shadow colour and the lights.
void CharacterLocalVFX::ApplyAlphaClip(float cutoff, float progress, float from, float to) {
    CurrentAlphaClip = cutoff;
    for (Engine::Renderer* renderer : OpaqueRenderers()) {
        Engine::Material& material = renderer->OwnMaterial();
        // Alpha testing is on only while something is clipped, so a figure back at cutoff 0 is
        // drawn without it.
        material.SetKeyword("_ALPHATEST_ON", cutoff > 0.0f);
        material.SetFloat("_AlphaClip", cutoff > 0.0f ? 1.0f : 0.0f);
        material.SetFloat("_Cutoff", cutoff);
        // A fully dissolved model draws nothing at all, shadow included.
        renderer->SetEnabled(cutoff < 1.0f);
    }
    // Nor does it leave its shadow on the floor.
    for (Engine::ContactShadow* shadow : Owner().GetComponents<Engine::ContactShadow>())
        shadow->SetEnabled(cutoff < 1.0f);
    // A falling cutoff means that the figure is appearing. At progress 0.25 of a fade from 1 to 0
    // the shadow is a quarter of the way from the faded to the visible colour.
    const bool appearing = to < from;
    const Engine::Color shadow = glm::mix(appearing ? FadedShadowColor : VisibleShadowColor,
                                          appearing ? VisibleShadowColor : FadedShadowColor, progress);
    for (const Engine::Ref<Engine::Renderer>& renderer : ShadowRenderables) {
        if (!renderer) continue;
        renderer->OwnMaterial().SetColor("_BaseColor", shadow);
        renderer->SetEnabled(cutoff < 1.0f);
    }
    for (const Engine::Ref<Engine::Renderer>& renderer : AlphaBlendRenderables) {
        if (!renderer) continue;
        // Blended parts cannot be clipped away in the same manner, so they lose opacity instead: a
        // cutoff of 0.3 leaves an alpha of 0.7. The colour is set to white each time, replacing
        // any tint in _BaseColor.
        renderer->OwnMaterial().SetColor("_BaseColor", {1.0f, 1.0f, 1.0f, 1.0f - cutoff});
        renderer->SetEnabled(cutoff < 1.0f);
    }
    for (const Engine::Ref<Engine::Light>& light : Lights) {
        // The curve is read by progress, so it plays forwards for appearing and vanishing alike.
        // At the end the light goes to 0 whatever the curve's last value is.
        if (light) light->Intensity = progress < 1.0f ? LightBrightnessCurve.Evaluate(progress) : 0.0f;
    }
}

// Reached only by a fade that runs to its end, so persistent effects keep their state while a fade
// runs or when it is replaced. They start for a visible figure and stop for a dissolved one.
void CharacterLocalVFX::FinishFade(float target) {
    for (const Engine::Ref<Engine::SceneObject>& effect : PersistentCharacterVFX) {
        if (!effect) continue;
        if (target < 1.0f) {
            PlayEffect(*effect);
        } else {
            StopEffectObject(*effect);
        }
    }
    // A figure that reappears starts again without enrage stages. A fade-out does not clear them
    // here; DeathFade does that itself.
    if (target < 1.0f) ResetEnrage(false);
}

// Hands out the same material that ApplyAlphaClip writes to, so both work on the figure's own
// copy.
Engine::Material* CharacterLocalVFX::ErosionMaterial(Engine::Renderer& renderer) const {
    return &renderer.OwnMaterial();
}

void CharacterLocalVFX::OnRendererEroded(Engine::Renderer& renderer) {
    // Back to the figure's own layer, its side's edge with it, or the plain one for what belongs to no fighter.
    if (auto* visual = Owner().GetComponentInParent<EntityVisualBase>())
        visual->RestoreLayer();
    else
        renderer.Owner().SetLayer(NormalLayer);
    // The same rule as in FinishFade, but the direction is read from AlphaCutoffTarget, which must
    // therefore be set before this runs. The enrage stages are not touched.
    for (const Engine::Ref<Engine::SceneObject>& effect : PersistentCharacterVFX) {
        if (!effect) continue;
        if (AlphaCutoffTarget < 1.0f) {
            PlayEffect(*effect);
        } else {
            StopEffectObject(*effect);
        }
    }
}

void CharacterLocalVFX::SetEnrageVFX(Engine::AnimationEvent) {
    // Each event moves one stage up and the last stage is the limit: with three stages, a fourth
    // event stays at 3 and plays the third again. With no stages the counter stays 0, which the
    // check below relies on to avoid indexing an empty list.
    EnrageCounter = std::min(EnrageCounter + 1, static_cast<int>(EnrageVFX.size()));
    // All stages are stopped first, so that at most one of them is left playing.
    for (const Engine::Ref<Engine::SceneObject>& stage : EnrageVFX) {
        if (stage) StopEffectObject(*stage);
    }
    if (EnrageCounter >= 1 && EnrageVFX[static_cast<size_t>(EnrageCounter - 1)])
        PlayEffect(*EnrageVFX[static_cast<size_t>(EnrageCounter - 1)]);
}

void CharacterLocalVFX::ResetEnrage(bool instant) {
    EnrageCounter = 0;
    for (const Engine::Ref<Engine::SceneObject>& stage : EnrageVFX) {
        if (stage) StopEffectObject(*stage, instant);
    }
}

void CharacterLocalVFX::EnableToggleableVFX() {
    for (const Engine::Ref<Engine::SceneObject>& effect : ToggleableCharacterVFX) {
        if (effect) PlayEffect(*effect);
    }
}

void CharacterLocalVFX::DisableToggleableVFX() {
    for (const Engine::Ref<Engine::SceneObject>& effect : ToggleableCharacterVFX) {
        if (effect) StopEffectObject(*effect);
    }
}

// Plays the line from the first slot to the controller's own end point, and does nothing if the
// controller or that slot is missing.
void CharacterLocalVFX::SimulateVFXSet() {
    if (!SimulatedLineVFXController || VFXSlots.empty() || !VFXSlots.front()) return;
    SimulatedLineVFXController->PlayVFXAsync(VFXSlots.front(), SimulatedLineVFXController->EndPoint, {}).Forget();
}

// Callers need no null check: a slot outside the list, or an empty entry in it, gives the figure's
// own object. With two points, both -1 and 2 do so.
Engine::SceneObject& CharacterLocalVFX::GetImpactTransform(int slot) {
    if (slot >= 0 && slot < static_cast<int>(ImpactPoints.size()) && ImpactPoints[slot]) return *ImpactPoints[slot];
    return Owner();
}

// Created under the owner on first use and then reused, so callers share one object and a position
// set by one is what the next finds. It is not placed here.
Engine::SceneObject& CharacterLocalVFX::GetBlendedImpactTransform() {
    if (!BlendedImpactTransform_) BlendedImpactTransform_ = Engine::SceneObject::Create("BlendedImpact", &Owner());
    return *BlendedImpactTransform_;
}

// The event's text picks the set by exact name and its integer picks the entry. An unknown name
// plays nothing, and the impact and death effects cannot be reached this way.
void CharacterLocalVFX::Place(const Engine::AnimationEvent& event, EffectPlacement placement) {
    const std::string& set = event.Text;
    const std::vector<Engine::Ref<Engine::SceneObject>>* effects = set == "Attack"           ? &AttackVFX
                                                                   : set == "CriticalAttack" ? &CriticalAttackVFX
                                                                   : set == "Ability1"       ? &Ability1VFX
                                                                   : set == "Ability2"       ? &Ability2VFX
                                                                   : set == "Ability3"       ? &Ability3VFX
                                                                                             : nullptr;
    if (!effects) return;
    PlaceEffectOfSet(*effects, VFXSlots, VFXRoot.Get(), event.Int, placement, {.SkipLines = true, .NeedsSlot = true});
}

void CharacterLocalVFX::PlayLocalVFX(Engine::AnimationEvent event) {
    Place(event, EffectPlacement::Slot);
}

void CharacterLocalVFX::PlayLocalVFXParented(Engine::AnimationEvent event) {
    Place(event, EffectPlacement::Parented);
}

void CharacterLocalVFX::PlayLocalVFXAtRoot(Engine::AnimationEvent event) {
    Place(event, EffectPlacement::Root);
}

Engine::Task<> CharacterLocalVFX::PlayImpactVFX(bool critical, Engine::Ref<Engine::SceneObject>,
                                                Engine::Ref<Engine::SceneObject> target,
                                                Engine::Ref<CharacterLocalVFX> destination, bool hideBlood) {
    // A critical hit that has no impact of its own falls back to the attack's set.
    const bool ownCritical = !CriticalAttackImpactVFX.empty() && CriticalAttackImpactVFX.front();
    const auto& impacts = critical ? (ownCritical ? CriticalAttackImpactVFX : AttackVFX) : AttackImpactVFX;
    // Only the first entry of a set is used. Without it, or without a target, the method ends
    // here, so there is no blood either.
    if (impacts.empty() || !impacts.front() || !target) co_return;
    const Engine::Ref<Engine::SceneObject> impact = impacts.front();
    // Decided before any waiting, while the destination is at hand. Blood needs a struck figure of
    // the organic type other than this one.
    const bool bleeds =
        !hideBlood && destination && destination.Get() != this && destination->Blood == Bloodtype::Organic;
    if (auto* line = impact->GetComponent<LineVFXController>()) {
        if (line->EndPoint) line->EndPoint->SetPosition(target->Position());
        // The reference keeps hold of the controller across the wait, during which the plain
        // pointer could go stale.
        const Engine::Ref<LineVFXController> played(line);
        line->PlayVFXAsync(line->StartPoint, line->EndPoint, {}).Forget();
        // Waits for the line's signal, not for the whole effect, so the blood follows that signal.
        // Other impacts have no wait and bleed at once.
        co_await played->WaitHandle.WaitAsync();
    } else {
        impact->SetPosition(target->Position());
        impact->SetRotation(target->Rotation());
        PlayEffect(*impact);
    }
    // The target is tested again because the wait may have spanned many updates, in which it can
    // disappear.
    if (bleeds && target) PlayBloodFX(*target);
}

void CharacterLocalVFX::PlayBloodFX(Engine::SceneObject& at) {
    // Without an active manager no blood is shown and the impact is otherwise unaffected.
    if (ActiveBloodManager) ActiveBloodManager->PlayBloodFX(Engine::Ref<Engine::SceneObject>(&at));
}

}  // namespace Korvex::Combat
