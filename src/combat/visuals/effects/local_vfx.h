// The local effects of what stands on the battlefield and is not a fighter: a hazard's effects and fades
// (`HazardLocalVFX`), a tile's switchable effects (`StaticTileLocalVFX`) and a prop's renderers
// (`NonCombatantLocalVFX`). Each sits on its entity's visual, which owns it.
//
// An effect object plays through the first particle system on it or below it, with that system's children; stopping
// it ends the emission and lets the live particles finish.
#pragma once

#include "combat/visuals/effects/renderer_erosion.h"
#include "engine/animation/animation_event.h"
#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace Engine {
class Light;
class Material;
class Renderer;
}  // namespace Engine

namespace Korvex::Combat {

void PlayEffectObject(Engine::SceneObject& effect);
void StopEffectObject(Engine::SceneObject& effect, bool clear = false);

/// Where an animation event puts one effect of a set before it plays: at a slot's pose under the effects' root,
/// riding on a slot, or at the effects' root itself.
enum class EffectPlacement { Slot, Parented, Root };

/// How an owner of effect sets differs in placing them. A fighter's line effects play only on their way to a target,
/// and a fighter plays nothing at a slot it lacks; a hazard leaves such an effect where it stands and plays it.
struct PlacementRules {
    bool SkipLines = false;
    bool NeedsSlot = false;
};

/// Places and plays one entry of `effects` for an event's number: the entry itself, or the first for a number past
/// the set (never at the root), at the slot of the same number. A negative number plays nothing.
void PlaceEffectOfSet(const std::vector<Engine::Ref<Engine::SceneObject>>& effects,
                      const std::vector<Engine::Ref<Engine::SceneObject>>& slots, Engine::SceneObject* root, int number,
                      EffectPlacement placement, PlacementRules rules);

/// What the entity visuals ask of any local-effects component.
class ILocalVFX {
public:
    virtual ~ILocalVFX() = default;
    virtual std::vector<Engine::Renderer*> OpaqueRenderers() const = 0;
    virtual void ResetLocalVFX() = 0;
};

/// A hazard's look: effects at the moments its animation marks, a random choice among look variants, and an alpha-clip
/// fade by which it appears, disappears or dissolves. It starts hidden.
class HazardLocalVFX : public RendererErosion, public ILocalVFX {
public:
    static void Describe(Engine::Type<HazardLocalVFX>& type);

    std::vector<Engine::Renderer*> OpaqueRenderers() const override;
    void ResetLocalVFX() override {}

    /// The event's text picks "Store", "Expire" or "Activate", its number the effect and the slot.
    void PlayLocalVFX(Engine::AnimationEvent event);
    void PlayLocalVFXParented(Engine::AnimationEvent event);
    void PlayLocalVFXAtRoot(Engine::AnimationEvent event);
    /// Dissolves after the event's number of seconds.
    void DeathFade(Engine::AnimationEvent event);
    void DeathFadeManual();
    void SimulateTargetDamage() {}
    void AlphaClipFadeIn(float approxFadeDuration);
    void AlphaClipFadeOut(float approxFadeDuration);
    /// Shown at once.
    void ResetAlphaTest() { AlphaClipFadeIn(0.0f); }
    void EnableToggleableVFX();
    void DisableToggleableVFX();
    /// Keeps exactly one of `RandomizedObjects` active.
    void RandomizeVisuals();

    using Effects = std::vector<Engine::Ref<Engine::SceneObject>>;
    Effects StoreVFX;
    Effects ExpireVFX;
    Effects ActivateVFX;
    Effects RandomizedObjects;
    Effects VFXSlots;
    std::vector<Engine::Ref<Engine::Light>> Lights;
    Engine::Curve LightBrightnessCurve = Engine::Curve::Constant(0.0f);
    Engine::Ref<Engine::SceneObject> VFXRoot;
    Engine::Ref<Engine::SceneObject> DeathVFX;
    Effects PersistentHazardVFX;
    Effects ToggleableHazardVFX;
    std::vector<Engine::Ref<Engine::Renderer>> AlphaBlendRenderables;
    float DeathFadeDuration = 1.0f;
    float CurrentAlphaClip = 1.0f;

private:
    using Materials = std::vector<Engine::Material*>;

    void OnStart() override;
    /// The shared one: a hazard's renderers clip together.
    Engine::Material* ErosionMaterial(Engine::Renderer& renderer) const override;
    void Place(const Engine::AnimationEvent& event, EffectPlacement placement);
    const Effects* EffectsNamed(const std::string& name) const;
    /// The shared materials to clip, each once, with the given cutoff.
    Materials PrepareClipMaterials(float cutoff) const;
    Materials BlendMaterials() const;
    void StartFade(float start, float target, float fadeTime, float startDelay, float cutoff);
    Engine::Task<> AnimateAlphaClipAsyncVoid(float start, float target, float fadeTime, float startDelay,
                                             Materials alphaClipMaterials, Materials alphaBlendMaterials);
    void ShowRenderers(bool shown) const;
};

/// A tile's looping effects, switched by the static visual effect handler.
class StaticTileLocalVFX : public Engine::Component {
public:
    static void Describe(Engine::Type<StaticTileLocalVFX>& type);

    void ToggleVFX(bool enabled);

    std::vector<Engine::Ref<Engine::SceneObject>> ActivatedVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> DeactivatedVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> ToggleableVFX;
};

class NonCombatantLocalVFX : public Engine::Component, public ILocalVFX {
public:
    static void Describe(Engine::Type<NonCombatantLocalVFX>& type);

    std::vector<Engine::Renderer*> OpaqueRenderers() const override;
    void ResetLocalVFX() override {}

    std::vector<Engine::Ref<Engine::Renderer>> OpaqueRenderables;
};

}  // namespace Korvex::Combat
