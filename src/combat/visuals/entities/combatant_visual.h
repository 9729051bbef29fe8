// The visual of a hero or an enemy: a figure that dissolves in and out, can be inspected with a long press, and knows
// where hits from each side land on it.
#pragma once

#include "combat/grid/grid_types.h"
#include "combat/visuals/entities/entity_visual_base.h"

namespace Korvex::Combat {

class CharacterLocalVFX;
class CombatSimulator;
class ICombatVisualiser;
class KorvexEntityBase;

/// Says in the battle's note that a hero of the battle has fallen, as her figure falls; a foe's fall speaks for itself.
void SayIfAHeroFell(const KorvexEntityBase& fallen, const CombatSimulator& battle, ICombatVisualiser& visualiser);

class CombatantVisual : public EntityVisualBase {
public:
    struct DirectionToImpactTransform {
        static void Describe(Engine::Type<DirectionToImpactTransform>& type);

        ArenaGrid::Direction Direction = ArenaGrid::Direction::Up;
        Engine::Ref<Engine::SceneObject> Transform;
    };

    static void Describe(Engine::Type<CombatantVisual>& type);

    CombatantVisual();

    std::vector<Engine::Renderer*> OpaqueRenderers() const override;
    bool CanReset() const override;
    void ResetVisualEntity() override;
    void RemoveFromVisualisation() override;
    void HandleSelected(const Engine::Finger& finger) override;
    void FadeIn(bool instant, float fadeTimeOverride) override;
    void FadeOut(bool instant, float fadeTimeOverride) override;
    void HighlightAsDanger() override;
    void UnhighlightAsDanger() override;

    void ShowCombatantInspector();
    Engine::SceneObject& GetImpactTransformFromDirection(ArenaGrid::Direction direction);
    /// The impact point that faces `vectorToSource` (a unit grid vector) most nearly, whichever way the figure turns;
    /// the visual's own transform when none faces it at all.
    Engine::SceneObject& GetImpactTransformFacing(Engine::Vec2 vectorToSource);
    /// Places `resultantTransform` where a hit from `vectorToSource` (a unit grid vector) lands, and turns it that way.
    Engine::SceneObject& SetImpactTransformFromVector(Engine::Vec2 vectorToSource,
                                                      Engine::SceneObject& resultantTransform);

    static constexpr float StandardFadeTime = 0.4f;

    Engine::Ref<Engine::Component> DragMove;
    Engine::Ref<Engine::SceneObject> Highlight;
    Engine::Ref<Engine::SceneObject> EntityName;
    Engine::Ref<Engine::SceneObject> EntityLevelAndClass;
    Engine::Ref<Engine::SceneObject> AssinateTargetImageRoot;
    Engine::Ref<Combat::CharacterLocalVFX> CharacterLocalVFX;
    std::vector<DirectionToImpactTransform> ImpactTransforms;

private:
    void SetInteractive(bool interactive);
};

}  // namespace Korvex::Combat
