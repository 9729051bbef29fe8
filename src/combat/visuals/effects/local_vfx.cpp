/*
 * Plays, places and stops effect objects, and fades hazards, tiles and props in or out by alpha
 * clipping. A hazard's animation event names an effect set and a number, which pass through
 * `Place` to the shared `PlaceEffectOfSet`, and from there to `PlayEffectObject`. Its fades all
 * run through `StartFade` into one coroutine, which writes the materials frame by frame and at the
 * end settles renderers, persistent effects and lights. `IsAlphaEroding_` keeps a second fade from
 * starting while one runs, and `CurrentAlphaClip` lets a repeated fade jump straight to its end.
 */
#include "combat/visuals/effects/local_vfx.h"

#include "combat/visuals/effects/line_vfx.h"

#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/reflect/type.h"
#include "engine/render/lighting.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::SceneObject;

namespace {

// The object's own particle system wins; otherwise a child's is taken, inactive children included,
// so an effect that is still switched off is found too. Null when there is none.
Engine::ParticleSystem* ParticlesOf(SceneObject& effect) {
    if (auto* own = effect.GetComponent<Engine::ParticleSystem>()) return own;
    return effect.GetComponentInChildren<Engine::ParticleSystem>(Engine::Inactive::Include);
}

// Keyword and float switch clipping on together; the end of a fade to 0 turns the same pair off
// again.
void SetClip(Engine::Material& material, float cutoff) {
    material.EnableKeyword("_ALPHATEST_ON");
    material.SetFloat("_AlphaClip", 1.0f);
    material.SetFloat("_Cutoff", cutoff);
}

}  // namespace

// The object is activated first and stays active even when it holds no particle system, so effects
// made of other components are shown too.
void PlayEffectObject(SceneObject& effect) {
    effect.SetActive(true);
    if (auto* particles = ParticlesOf(effect)) particles->Play(Engine::ParticleSystem::Children::Include);
}

// Leaves the object active; an object without particles is left as it is.
void StopEffectObject(SceneObject& effect, bool clear) {
    auto* particles = ParticlesOf(effect);
    if (!particles) return;
    particles->Stop(Engine::ParticleSystem::Children::Include);
    if (clear) particles->Clear(Engine::ParticleSystem::Children::Include);
}

// Poses effect `number` of a set by the chosen placement, then plays it. Empty sets, negative
// numbers and empty entries do nothing. With neither a slot nor a rule that demands one, the
// effect plays where it already stands.
void PlaceEffectOfSet(const std::vector<Ref<SceneObject>>& effects, const std::vector<Ref<SceneObject>>& slots,
                      SceneObject* root, int number, EffectPlacement placement, PlacementRules rules) {
    if (effects.empty() || number < 0) return;
    const size_t index = static_cast<size_t>(number);
    if (placement == EffectPlacement::Root && index >= effects.size()) return;
    // A number past the end falls back to the first effect but still picks its own slot: with two
    // effects and four slots, number 3 plays effect 0 at slot 3. Root placement has returned by
    // now for such a number.
    const Ref<SceneObject>& effect = effects[index < effects.size() ? index : 0];
    if (!effect) return;
    SceneObject* slot = index < slots.size() && slots[index] ? slots[index].Get() : nullptr;
    const bool skipped = rules.SkipLines && effect->GetComponent<LineVFXController>() != nullptr;
    const bool slotless = rules.NeedsSlot && !slot;
    switch (placement) {
        case EffectPlacement::Slot:
            // Reparenting comes before the skip test, so a line effect or one without a slot still
            // moves under the root, keeping its world pose, though it is not played here.
            if (root) effect->SetParent(root, Engine::Keep::WorldPose);
            if (skipped || slotless) return;
            if (slot) {
                effect->SetPosition(slot->Position());
                effect->SetRotation(slot->Rotation());
            }
            break;
        case EffectPlacement::Parented:
            if (skipped || slotless) return;
            if (slot) {
                effect->SetParent(slot);
                // The local pose is cleared after the parent is set, so the effect sits exactly on
                // the slot and follows it from then on.
                effect->SetLocalPosition(Engine::Vec3(0.0f));
                effect->SetLocalRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
            break;
        case EffectPlacement::Root:
            // A missing slot does not matter here, since the root gives the pose.
            if (skipped) return;
            if (root) {
                effect->SetParent(root);
                effect->SetLocalPosition(Engine::Vec3(0.0f));
                effect->SetLocalRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
            break;
    }
    PlayEffectObject(*effect);
}

// Hazard

void HazardLocalVFX::Describe(Engine::Type<HazardLocalVFX>& type) {
    // The registered names are separate strings, so renaming a member does not change the name it
    // is registered under.
    type.Field("StoreVFX", &HazardLocalVFX::StoreVFX);
    type.Field("ExpireVFX", &HazardLocalVFX::ExpireVFX);
    type.Field("ActivateVFX", &HazardLocalVFX::ActivateVFX);
    type.Field("RandomizedObjects", &HazardLocalVFX::RandomizedObjects);
    type.Field("VFXSlots", &HazardLocalVFX::VFXSlots);
    type.Field("Lights", &HazardLocalVFX::Lights);
    type.Field("LightBrightnessCurve", &HazardLocalVFX::LightBrightnessCurve);
    type.Field("VFXRoot", &HazardLocalVFX::VFXRoot);
    type.Field("ErosionRenderables", &HazardLocalVFX::ErosionRenderables);
    type.Field("DeathVFX", &HazardLocalVFX::DeathVFX);
    type.Field("PersistentHazardVFX", &HazardLocalVFX::PersistentHazardVFX);
    type.Field("ToggleableHazardVFX", &HazardLocalVFX::ToggleableHazardVFX);
    type.Field("AlphaBlendRenderables", &HazardLocalVFX::AlphaBlendRenderables);
    type.Field("DeathFadeDuration", &HazardLocalVFX::DeathFadeDuration);
    type.Action("PlayLocalVFX", &HazardLocalVFX::PlayLocalVFX);
    type.Action("PlayLocalVFXParented", &HazardLocalVFX::PlayLocalVFXParented);
    type.Action("PlayLocalVFXAtRoot", &HazardLocalVFX::PlayLocalVFXAtRoot);
    type.Action("DeathFade", &HazardLocalVFX::DeathFade);
    type.Action("DeathFadeManual", &HazardLocalVFX::DeathFadeManual);
    type.Action("AlphaClipFadeInEvent", &HazardLocalVFX::AlphaClipFadeInEvent);
    type.Action("AlphaClipFadeOutEvent", &HazardLocalVFX::AlphaClipFadeOutEvent);
    type.Action("SimulateTargetDamage", &HazardLocalVFX::SimulateTargetDamage);
    type.Action("AlphaClipFadeIn", &HazardLocalVFX::AlphaClipFadeIn);
    type.Action("AlphaClipFadeOut", &HazardLocalVFX::AlphaClipFadeOut);
    type.Action("ResetAlphaTest", &HazardLocalVFX::ResetAlphaTest);
    type.Action("EnableToggleableVFX", &HazardLocalVFX::EnableToggleableVFX);
    type.Action("DisableToggleableVFX", &HazardLocalVFX::DisableToggleableVFX);
    type.Action("RandomizeVisuals", &HazardLocalVFX::RandomizeVisuals);
}

// Empty entries are dropped, so positions in the result need not match those in
// `ErosionRenderables`.
std::vector<Engine::Renderer*> HazardLocalVFX::OpaqueRenderers() const {
    std::vector<Engine::Renderer*> renderers;
    for (const Ref<Engine::Renderer>& renderer : ErosionRenderables) {
        if (renderer) renderers.push_back(renderer.Get());
    }
    return renderers;
}

void HazardLocalVFX::OnStart() {
    RandomizeVisuals();
}

// Leaves one drawn entry active and switches the others off. If the draw lands on an empty entry,
// no object of the list stays on.
void HazardLocalVFX::RandomizeVisuals() {
    if (RandomizedObjects.empty()) return;
    const int kept = Engine::Rng().Range(0, static_cast<int>(RandomizedObjects.size()));
    for (size_t index = 0; index < RandomizedObjects.size(); ++index) {
        if (RandomizedObjects[index]) RandomizedObjects[index]->SetActive(static_cast<int>(index) == kept);
    }
}

// The match is exact and case-sensitive; any other name gives null, and `Place` then ignores the
// event.
const HazardLocalVFX::Effects* HazardLocalVFX::EffectsNamed(const std::string& name) const {
    if (name == "Store") return &StoreVFX;
    if (name == "Expire") return &ExpireVFX;
    if (name == "Activate") return &ActivateVFX;
    return nullptr;
}

void HazardLocalVFX::Place(const Engine::AnimationEvent& event, EffectPlacement placement) {
    const Effects* effects = EffectsNamed(event.Text);
    if (effects) PlaceEffectOfSet(*effects, VFXSlots, VFXRoot.Get(), event.Int, placement, {});
}

void HazardLocalVFX::PlayLocalVFX(Engine::AnimationEvent event) {
    Place(event, EffectPlacement::Slot);
}

void HazardLocalVFX::PlayLocalVFXParented(Engine::AnimationEvent event) {
    Place(event, EffectPlacement::Parented);
}

void HazardLocalVFX::PlayLocalVFXAtRoot(Engine::AnimationEvent event) {
    Place(event, EffectPlacement::Root);
}

// Switches clipping on at `cutoff` and returns the materials for the fade to drive. These are the
// shared materials, so other renderers using them change as well; one shared by several renderers
// is listed once.
HazardLocalVFX::Materials HazardLocalVFX::PrepareClipMaterials(float cutoff) const {
    Materials materials;
    for (const Ref<Engine::Renderer>& renderer : ErosionRenderables) {
        if (!renderer || !renderer->SharedMaterial()) continue;
        Engine::Material* material = renderer->SharedMaterial().get();
        if (std::find(materials.begin(), materials.end(), material) != materials.end()) continue;
        SetClip(*material, cutoff);
        materials.push_back(material);
    }
    return materials;
}

// Blended renderers fade through `OwnMaterial` instead of the shared material, which serves here
// only as a test that there is one.
HazardLocalVFX::Materials HazardLocalVFX::BlendMaterials() const {
    Materials materials;
    for (const Ref<Engine::Renderer>& renderer : AlphaBlendRenderables) {
        if (renderer && renderer->SharedMaterial()) materials.push_back(&renderer->OwnMaterial());
    }
    return materials;
}

// `cutoff` is written at once, before any delay, so callers pass the value the fade starts from.
// It is written even when a running fade then turns the request away; that fade's next step
// overwrites it.
void HazardLocalVFX::StartFade(float start, float target, float fadeTime, float startDelay, float cutoff) {
    Materials clip = PrepareClipMaterials(cutoff);
    if (IsAlphaEroding_) return;
    AnimateAlphaClipAsyncVoid(start, target, fadeTime, startDelay, std::move(clip), BlendMaterials()).Forget();
}

void HazardLocalVFX::DeathFade(Engine::AnimationEvent event) {
    // A death during a running fade neither replays the death effect nor starts a second fade; it
    // only sets the clip materials to 0 until the running fade writes them again.
    if (IsAlphaEroding_) {
        PrepareClipMaterials(0.0f);
        return;
    }
    if (DeathVFX) PlayEffectObject(*DeathVFX);
    // The event's float is the delay in seconds before the fade begins; the death effect does not
    // wait for it.
    StartFade(0.0f, 1.0f, DeathFadeDuration, event.Float, 0.0f);
}

void HazardLocalVFX::DeathFadeManual() {
    Engine::AnimationEvent event;
    DeathFade(event);
}

// If the last fade already ended at 1, the time becomes 0, which skips the animation and applies
// the end state directly.
void HazardLocalVFX::AlphaClipFadeOut(float approxFadeDuration) {
    StartFade(0.0f, 1.0f, CurrentAlphaClip == 1.0f ? 0.0f : approxFadeDuration, 0.0f, 0.0f);
}

void HazardLocalVFX::AlphaClipFadeIn(float approxFadeDuration) {
    // Tested before `StartFade`, which would otherwise write a cutoff of 1 into the materials of
    // the running fade.
    if (IsAlphaEroding_) return;
    StartFade(1.0f, 0.0f, CurrentAlphaClip == 0.0f ? 0.0f : approxFadeDuration, 0.0f, 1.0f);
}

void HazardLocalVFX::ShowRenderers(bool shown) const {
    for (const auto* list : {&ErosionRenderables, &AlphaBlendRenderables}) {
        for (const Ref<Engine::Renderer>& renderer : *list) {
            if (renderer) renderer->SetEnabled(shown);
        }
    }
}

// Moves the clip value from `start` to `target`, where 0 is fully shown and 1 fully gone. The
// material lists are taken by value so that they live in the coroutine across its waits.
Engine::Task<> HazardLocalVFX::AnimateAlphaClipAsyncVoid(float start, float target, float fadeTime, float startDelay,
                                                         Materials alphaClipMaterials, Materials alphaBlendMaterials) {
    const Engine::CancellationToken token = DestroyToken();
    IsAlphaEroding_ = true;
    float progress = 0.0f;
    // `SmoothDamp` carries its speed from frame to frame in here, so it must outlive a single
    // step.
    float velocity = 0.0f;
    // The delay is rounded to whole milliseconds: 0.2504 seconds becomes 0.25.
    if (startDelay > 0.0f) co_await Engine::Delay(std::nearbyint(startDelay * 1000.0f) / 1000.0, token);
    // The token is cancelled with this object's destruction, so the test follows each wait
    // directly, before any member is touched.
    if (token.IsCancellationRequested()) co_return;
    // An earlier fade-out left the renderers disabled; without this a fade-in would run unseen.
    ShowRenderers(true);
    // Smoothing only creeps towards 1, so the loop stops at 0.99 and the code below sets the exact
    // end values.
    while (progress < 0.99f && fadeTime > 0.0f) {
        progress = Engine::SmoothDamp(progress, 1.0f, velocity, fadeTime, Engine::Time().DeltaTime());
        for (const Ref<Engine::Light>& light : Lights) {
            // The curve is read by progress, which runs from 0 upwards in both directions of
            // fading.
            if (light) light->Intensity = LightBrightnessCurve.Evaluate(progress);
        }
        // Fading in from 1 to 0, a progress of 0.25 gives a clip of 0.75 and a blend alpha of
        // 0.25.
        const float clip = start + (target - start) * progress;
        CurrentAlphaClip = clip;
        for (Engine::Material* material : alphaClipMaterials) material->SetFloat("_Cutoff", clip);
        for (Engine::Material* material : alphaBlendMaterials) material->SetColor("_BaseColor", {1, 1, 1, 1 - clip});
        co_await Engine::NextUpdate(token);
        if (token.IsCancellationRequested()) co_return;
    }
    for (Engine::Material* material : alphaClipMaterials) {
        material->SetFloat("_Cutoff", target);
        // At a target of 0 clipping is switched off altogether; at 1 it stays on.
        material->SetKeyword("_ALPHATEST_ON", target != 0.0f);
        material->SetFloat("_AlphaClip", target != 0.0f ? 1.0f : 0.0f);
    }
    for (Engine::Material* material : alphaBlendMaterials) material->SetColor("_BaseColor", {1, 1, 1, 1 - target});
    // A target of 1 disables the renderers and, below, stops the persistent effects; a target of 0
    // shows and plays them.
    ShowRenderers(target < 1.0f);
    for (const Ref<SceneObject>& effect : PersistentHazardVFX) {
        if (!effect) continue;
        if (target < 1.0f) {
            PlayEffectObject(*effect);
        } else {
            StopEffectObject(*effect);
        }
    }
    for (const Ref<Engine::Light>& light : Lights) {
        // Lights end dark after a fade in either direction, whatever the curve gives at its end.
        if (light) light->Intensity = 0.0f;
    }
    IsAlphaEroding_ = false;
    // `AlphaClipFadeIn` and `AlphaClipFadeOut` compare this with exactly 0 and 1, so it takes the
    // target itself, not the last animated value.
    CurrentAlphaClip = target;
}

// The same shared material that the clip fade writes to, or null when the renderer has none.
Engine::Material* HazardLocalVFX::ErosionMaterial(Engine::Renderer& renderer) const {
    return renderer.SharedMaterial().get();
}

void HazardLocalVFX::EnableToggleableVFX() {
    for (const Ref<SceneObject>& effect : ToggleableHazardVFX) {
        if (effect) PlayEffectObject(*effect);
    }
}

// Empty entries are passed over here, whereas in a tile's list they end the switch.
void HazardLocalVFX::DisableToggleableVFX() {
    for (const Ref<SceneObject>& effect : ToggleableHazardVFX) {
        if (effect) StopEffectObject(*effect);
    }
}

// Tile

void StaticTileLocalVFX::Describe(Engine::Type<StaticTileLocalVFX>& type) {
    type.Field("ActivatedVFX", &StaticTileLocalVFX::ActivatedVFX);
    type.Field("DeactivatedVFX", &StaticTileLocalVFX::DeactivatedVFX);
    type.Field("ToggleableVFX", &StaticTileLocalVFX::ToggleableVFX);
}

// Switches the lasting effects, then plays the set that belongs to the new state. With the list A,
// empty, B, only A is switched, and the set for the new state is not played either.
void StaticTileLocalVFX::ToggleVFX(bool enabled) {
    for (const Ref<SceneObject>& effect : ToggleableVFX) {
        // An empty entry ends the whole switch, as authored lists rely on.
        if (!effect) return;
        if (enabled) {
            PlayEffectObject(*effect);
        } else {
            StopEffectObject(*effect);
        }
    }
    for (const Ref<SceneObject>& effect : enabled ? ActivatedVFX : DeactivatedVFX) {
        // An empty entry ends this list as well, but the effects before it have already been
        // played.
        if (!effect) break;
        PlayEffectObject(*effect);
    }
}

// Prop

void NonCombatantLocalVFX::Describe(Engine::Type<NonCombatantLocalVFX>& type) {
    type.Field("OpaqueRenderables", &NonCombatantLocalVFX::OpaqueRenderables);
}

// As for hazards, empty entries are left out, so callers get no null pointers.
std::vector<Engine::Renderer*> NonCombatantLocalVFX::OpaqueRenderers() const {
    std::vector<Engine::Renderer*> renderers;
    for (const Ref<Engine::Renderer>& renderer : OpaqueRenderables) {
        if (renderer) renderers.push_back(renderer.Get());
    }
    return renderers;
}

}  // namespace Korvex::Combat
