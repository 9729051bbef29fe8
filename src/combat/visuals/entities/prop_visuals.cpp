/*
 * Shows and hides the battlefield's props, hazards and floor tiles by switching renderers,
 * colliders and effects. For a prop, fading in or out moves the status bar, the touch target, the
 * collider and the dissolve effect together, and a reset picks one of the two from the simulation
 * entity's state. An environment piece can fade out the visual of the tile it stands on. A tile
 * keeps no record of its highlights: the enabled flags of its renderers are the whole state, so
 * successive calls add up. References that may be unset are tested before use.
 */
#include "combat/visuals/entities/prop_visuals.h"

#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "engine/reflect/type.h"
#include "engine/render/collider.h"
#include "engine/render/renderers/renderer.h"

namespace Korvex::Combat {

void NonCombatantVisual::Describe(Engine::Type<NonCombatantVisual>& type) {
    type.Extends<EntityVisualBase>();
    // The string is the name the reflection system knows the field by, so renaming the member
    // alone leaves that name as it was.
    type.Field("LocalVFX", &NonCombatantVisual::LocalVFX);
}

std::vector<Engine::Renderer*> NonCombatantVisual::OpaqueRenderers() const {
    // Without a LocalVFX the list is empty, so callers can loop over the result without a check.
    return LocalVFX ? LocalVFX->OpaqueRenderers() : std::vector<Engine::Renderer*>{};
}

void NonCombatantVisual::ResetVisualEntity() {
    // The base resets first, so the fade below has the last word on the status bar, the touch
    // target and the collider.
    EntityVisualBase::ResetVisualEntity();
    // An entity that starts out of combat begins hidden. With no simulation entity attached the
    // visual is shown. Both fades are instant, so no dissolve is seen while the scene is being
    // reset.
    if (SimulationEntity && SimulationEntity->StartOutOfCombat) {
        FadeOut(true, 0.0f);
    } else {
        FadeIn(true, 0.0f);
    }
}

// The exact mirror of FadeOut. Status bar, touch target and collider switch at once even when the
// dissolve takes time, so a prop can be touched from the first moment of its fade.
void NonCombatantVisual::FadeIn(bool instant, float fadeTimeOverride) {
    ShowStatusbar(true);
    if (Selectable) Selectable->SetEnabled(true);
    if (Collider) Collider->SetEnabled(true);
    if (LocalVFX) LocalVFX->AlphaClipFadeIn(FadeTime(instant, fadeTimeOverride, 0.4f));
}

void NonCombatantVisual::FadeOut(bool instant, float fadeTimeOverride) {
    ShowStatusbar(false);
    if (Selectable) Selectable->SetEnabled(false);
    if (Collider) Collider->SetEnabled(false);
    // Both fades pass the same 0.4 to FadeTime, so equal arguments give equal durations in either
    // direction.
    if (LocalVFX) LocalVFX->AlphaClipFadeOut(FadeTime(instant, fadeTimeOverride, 0.4f));
}

// Does the same switching as FadeOut but ends in the death dissolve, and takes no duration. A
// later FadeIn turns the bar, touch target and collider on again.
void NonCombatantVisual::Break() {
    ShowStatusbar(false);
    if (Selectable) Selectable->SetEnabled(false);
    if (Collider) Collider->SetEnabled(false);
    if (LocalVFX) LocalVFX->DeathFadeManual();
}

void EnvironmentVisual::Describe(Engine::Type<EnvironmentVisual>& type) {
    type.Extends<EntityVisualBase>();
    type.Field("HideTileVisual", &EnvironmentVisual::HideTileVisual);
    type.Field("HazardIndicatorRoot", &EnvironmentVisual::HazardIndicatorRoot);
}

void EnvironmentVisual::OccupyGridInitial() {
    // The piece must already stand on a cell when this runs. Without an entity or a cell nothing
    // is hidden, and the tile is not looked for again here.
    if (!HideTileVisual || !SimulationEntity || !SimulationEntity->CurrentCell) return;
    const Engine::Ref<Tile>& tile = SimulationEntity->CurrentCell->Tile;
    // For a TileVisual this switches off the tile mesh at once, as its FadeOut ignores both
    // arguments.
    if (tile && tile->VisualEntity) tile->VisualEntity.As<EntityVisualBase>()->FadeOut(false, 0.0f);
}

void EnvironmentVisual::HighlightAsDanger() {
    if (HazardIndicatorRoot) HazardIndicatorRoot->SetActive(true);
}

void EnvironmentVisual::UnhighlightAsDanger() {
    if (HazardIndicatorRoot) HazardIndicatorRoot->SetActive(false);
}

void TileVisual::Describe(Engine::Type<TileVisual>& type) {
    type.Extends<EntityVisualBase>();
    type.Field("PillarObject", &TileVisual::PillarObject);
    type.Field("HighlightMoveThroughMaterial", &TileVisual::HighlightMoveThroughMaterial);
    type.Field("HighlightNeutralMaterial", &TileVisual::HighlightNeutralMaterial);
    type.Field("HighlightNegativeMaterial", &TileVisual::HighlightNegativeMaterial);
    type.Field("HighlightPositiveMaterial", &TileVisual::HighlightPositiveMaterial);
    type.Field("HighlightRenderer", &TileVisual::HighlightRenderer);
    type.Field("PositiveEdgeHighlight", &TileVisual::PositiveEdgeHighlight);
    type.Field("NegativeEdgeHighlight", &TileVisual::NegativeEdgeHighlight);
    type.Field("NeutralEdgeHighlight", &TileVisual::NeutralEdgeHighlight);
    type.Field("AbilityDragSelectionEdgeHighlight", &TileVisual::AbilityDragSelectionEdgeHighlight);
    type.Field("ExitEdgeHighlight", &TileVisual::ExitEdgeHighlight);
    type.Field("TutorialHighlight", &TileVisual::TutorialHighlight);
    type.Field("TileMeshRenderer", &TileVisual::TileMeshRenderer);
}

namespace {

void Switch(const Engine::Ref<Engine::Renderer>& renderer, bool on) {
    if (renderer) renderer->SetEnabled(on);
}

}  // namespace

// Needs HighlightRenderer to be set, which SetTileHighlight checks before calling. The material
// goes in before the renderer is enabled, so the previous colour does not show.
void TileVisual::Fill(const std::shared_ptr<Engine::Material>& material) {
    HighlightRenderer->SetSharedMaterial(material);
    HighlightRenderer->SetEnabled(true);
}

void TileVisual::SetTileHighlight(TileHighlightType highlightType) {
    // The fill renderer is required for the edge highlights too: without it every highlight type
    // is ignored, None included.
    if (!HighlightRenderer) return;
    switch (highlightType) {
        case TileHighlightType::None:
            HighlightRenderer->SetEnabled(false);
            Switch(PositiveEdgeHighlight, false);
            Switch(NegativeEdgeHighlight, false);
            Switch(NeutralEdgeHighlight, false);
            Switch(AbilityDragSelectionEdgeHighlight, false);
            break;
        case TileHighlightType::MoveThrough:
            Fill(HighlightMoveThroughMaterial);
            break;
        case TileHighlightType::Neutral:
            Fill(HighlightNeutralMaterial);
            Switch(NeutralEdgeHighlight, true);
            break;
        case TileHighlightType::NeutralTileOnly:
            Fill(HighlightNeutralMaterial);
            break;
        // Positive followed by Negative leaves one fill, now in the negative material, but both
        // edge highlights on, because a case does not switch off the others. Pass None first to
        // replace a highlight instead of adding to it.
        case TileHighlightType::Negative:
            Fill(HighlightNegativeMaterial);
            Switch(NegativeEdgeHighlight, true);
            break;
        case TileHighlightType::NegativeTileOnly:
            Fill(HighlightNegativeMaterial);
            break;
        case TileHighlightType::Positive:
            Fill(HighlightPositiveMaterial);
            Switch(PositiveEdgeHighlight, true);
            break;
        case TileHighlightType::PositiveTileOnly:
            Fill(HighlightPositiveMaterial);
            break;
        // This case and the two below leave the fill alone, so they can lie over a coloured tile.
        case TileHighlightType::AbilityDrag:
            Switch(AbilityDragSelectionEdgeHighlight, true);
            break;
        case TileHighlightType::ExitTile:
            Switch(ExitEdgeHighlight, true);
            break;
        case TileHighlightType::Tutorial:
            Switch(TutorialHighlight, true);
            break;
    }
}

void TileVisual::FadeIn(bool, float) {
    Switch(TileMeshRenderer, true);
}

// Hides the mesh alone; highlights that are on stay on and are cleared through SetTileHighlight.
void TileVisual::FadeOut(bool, float) {
    Switch(TileMeshRenderer, false);
}

// The cast needs the full TileVisual type, which is known here.
TileVisual* Tile::TileVisualEntity() const {
    return VisualEntity.As<TileVisual>();
}

}  // namespace Korvex::Combat
