// The visuals of what is not a fighter: kickable props, hazards and pieces of scenery, and the tiles of the floor.
#pragma once

#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/visuals/entities/entity_visual_base.h"

namespace Engine {
class Material;
}

namespace Korvex::Combat {

class CharacterLocalVFX;

class NonCombatantVisual : public EntityVisualBase {
public:
    static void Describe(Engine::Type<NonCombatantVisual>& type);

    std::vector<Engine::Renderer*> OpaqueRenderers() const override;
    void ResetVisualEntity() override;
    void FadeIn(bool instant, float fadeTimeOverride) override;
    void FadeOut(bool instant, float fadeTimeOverride) override;
    /// Broken: it bursts and dissolves, and no longer takes touches. A prop has no animator whose death animation
    /// would do that, and one left standing would hide whoever steps onto the cell it freed.
    void Break();

    Engine::Ref<CharacterLocalVFX> LocalVFX;
};

class EnvironmentVisual : public EntityVisualBase {
public:
    static void Describe(Engine::Type<EnvironmentVisual>& type);

    void OccupyGridInitial() override;
    void HighlightAsDanger() override;
    void UnhighlightAsDanger() override;

    bool HideTileVisual = false;
    Engine::Ref<Engine::SceneObject> HazardIndicatorRoot;
};

class TileVisual : public EntityVisualBase {
public:
    static void Describe(Engine::Type<TileVisual>& type);

    /// Highlights add up until `None` clears them; the exit edge and the tutorial mark stay even then.
    void SetTileHighlight(TileHighlightType highlightType);
    void FadeIn(bool instant, float fadeTimeOverride) override;
    void FadeOut(bool instant, float fadeTimeOverride) override;

    Engine::Ref<Engine::SceneObject> PillarObject;
    std::shared_ptr<Engine::Material> HighlightMoveThroughMaterial;
    std::shared_ptr<Engine::Material> HighlightNeutralMaterial;
    std::shared_ptr<Engine::Material> HighlightNegativeMaterial;
    std::shared_ptr<Engine::Material> HighlightPositiveMaterial;
    Engine::Ref<Engine::Renderer> HighlightRenderer;
    Engine::Ref<Engine::Renderer> PositiveEdgeHighlight;
    Engine::Ref<Engine::Renderer> NegativeEdgeHighlight;
    Engine::Ref<Engine::Renderer> NeutralEdgeHighlight;
    Engine::Ref<Engine::Renderer> AbilityDragSelectionEdgeHighlight;
    Engine::Ref<Engine::Renderer> ExitEdgeHighlight;
    Engine::Ref<Engine::Renderer> TutorialHighlight;
    Engine::Ref<Engine::Renderer> TileMeshRenderer;

private:
    void Fill(const std::shared_ptr<Engine::Material>& material);
};

}  // namespace Korvex::Combat
