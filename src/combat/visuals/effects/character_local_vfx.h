// Everything that belongs to one character model's look in battle: its effect sets, its impact points, and the
// dissolve by which it fades in and out. It sits on the model's object, beside the entity visual that drives it.
#pragma once

#include "combat/visuals/effects/renderer_erosion.h"
#include "engine/animation/animation_event.h"
#include "engine/animation/curve.h"
#include "engine/reflect/enum_table.h"
#include "engine/scene/component.h"

namespace Engine {
class Light;
class Renderer;
}  // namespace Engine

namespace Korvex::Combat {

ENGINE_ENUM(Bloodtype, Organic, Mechanical);

enum class EffectPlacement;
class GridBloodManager;
class LineVFXController;

class CharacterLocalVFX : public RendererErosion {
public:
    static void Describe(Engine::Type<CharacterLocalVFX>& type);

    std::vector<Engine::Renderer*> OpaqueRenderers() const;

    void ResetLocalVFX() { ResetEnrage(true); }
    /// 0 is fully visible, 1 fully dissolved.
    void AlphaClipFadeIn(float duration);
    void AlphaClipFadeOut(float duration);
    void ResetAlphaTest() { AlphaClipFadeIn(0.0f); }
    /// The animation event of a death: the body dissolves after the event's number of seconds.
    void DeathFade(Engine::AnimationEvent event);
    void DeathFadeManual();
    /// Steps through the enrage stages and stays on the last.
    void SetEnrageVFX(Engine::AnimationEvent event);
    void ResetEnrage(bool instant);
    void EnableToggleableVFX();
    void DisableToggleableVFX();
    /// Plays the preview line from the first slot to the line's own end.
    void SimulateVFXSet();

    Engine::SceneObject& GetImpactTransform(int slot);
    /// A node of this model that the caller places where a hit lands.
    Engine::SceneObject& GetBlendedImpactTransform();
    /// A splat on the floor of the current room, when a room's blood painter has taken this character on.
    void PlayBloodFX(Engine::SceneObject& at);
    /// The impact of this character's attack (or critical attack) where it lands on `destination`, with blood on an
    /// organic body unless hidden. A line effect first travels there, and the blood waits for its arrival.
    Engine::Task<> PlayImpactVFX(bool critical, Engine::Ref<Engine::SceneObject> source,
                                 Engine::Ref<Engine::SceneObject> target, Engine::Ref<CharacterLocalVFX> destination,
                                 bool hideBlood);
    /// The animation events of a strike: the text names the set ("Attack", "CriticalAttack", "Ability1" to
    /// "Ability3"), the number the effect and the slot. At a slot, riding on it, or under the effects' root.
    void PlayLocalVFX(Engine::AnimationEvent event);
    void PlayLocalVFXParented(Engine::AnimationEvent event);
    void PlayLocalVFXAtRoot(Engine::AnimationEvent event);
    void SimulateTargetDamage() {}

    Bloodtype Blood = Bloodtype::Organic;
    /// Set by the blood painter of the room that holds this character.
    Engine::Ref<GridBloodManager> ActiveBloodManager;
    std::vector<Engine::Ref<Engine::SceneObject>> AttackVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> AttackImpactVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> CriticalAttackVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> CriticalAttackImpactVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> Ability1VFX;
    std::vector<Engine::Ref<Engine::SceneObject>> Ability2VFX;
    std::vector<Engine::Ref<Engine::SceneObject>> Ability3VFX;
    std::vector<Engine::Ref<Engine::SceneObject>> VFXSlots;
    std::vector<Engine::Ref<Engine::SceneObject>> ImpactPoints;
    std::vector<Engine::Ref<Engine::Light>> Lights;
    Engine::Curve LightBrightnessCurve = Engine::Curve::Constant(0.0f);
    Engine::Ref<Engine::SceneObject> VFXRoot;
    std::vector<Engine::Ref<Engine::Renderer>> ShadowRenderables;
    Engine::Ref<Engine::SceneObject> DeathVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> PersistentCharacterVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> ToggleableCharacterVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> EnrageVFX;
    std::vector<Engine::Ref<Engine::Renderer>> AlphaBlendRenderables;
    Engine::Color FadedShadowColor{1.0f, 1.0f, 1.0f, 0.0f};
    Engine::Color VisibleShadowColor{1.0f, 1.0f, 1.0f, 0.8f};
    float DeathFadeDuration = 1.0f;
    Engine::Ref<LineVFXController> SimulatedLineVFXController;
    int EnrageCounter = 0;
    float CurrentAlphaClip = 1.0f;

private:
    Engine::Material* ErosionMaterial(Engine::Renderer& renderer) const override;
    /// A part shown again draws as a dynamic object, and the lasting effects follow whether the figure is shown.
    void OnRendererEroded(Engine::Renderer& renderer) override;
    void Place(const Engine::AnimationEvent& event, EffectPlacement placement);
    Engine::Task<> FadeAsync(float from, float to, float duration, float delay);
    void ApplyAlphaClip(float cutoff, float progress, float from, float to);
    void FinishFade(float target);
    /// Each fade's number: a newer one ends the older.
    int Fade_ = 0;
    Engine::Ref<Engine::SceneObject> BlendedImpactTransform_;
};

}  // namespace Korvex::Combat
