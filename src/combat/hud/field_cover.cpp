/*
 * Measures how much of the battlefield a screen rectangle would cover. `FieldOnScreen` projects
 * the grid's cells into a list of outlines, bars and figures, and the two measuring functions test
 * a rectangle against that list alone. The list is a snapshot: once the camera, the fighters or
 * the highlights change, it must be built anew.
 */
#include "combat/hud/field_cover.h"

#include <algorithm>

#include "combat/hud/touch/drawn_figures.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "engine/base/rectangles.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"

namespace Korvex::Combat {

namespace {

/// A strip this wide along a cell's edge may be shared with what stands beside it, in screen points.
constexpr float Slack = 0.5f;
/// What hiding a cell that a fighter holds, or the fighter's figure, costs beside the cell itself.
constexpr float HeldCell = 10.0f, LitCell = 10.0f, FigureHidden = 10.0f;

}  // namespace

bool TileLit(const TileVisual* tile) {
    if (!tile) return false;
    for (const Engine::Ref<Engine::Renderer>& mark :
         {tile->HighlightRenderer, tile->PositiveEdgeHighlight, tile->NegativeEdgeHighlight, tile->NeutralEdgeHighlight,
          tile->AbilityDragSelectionEdgeHighlight, tile->ExitEdgeHighlight, tile->TutorialHighlight}) {
        if (mark && mark->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Narrower than `TileLit`: the plain highlight and the neutral edge are left out, so a framed tile
// is also lit, but a lit one need not be framed.
bool TileFramed(const TileVisual* tile) {
    if (!tile) return false;
    for (const Engine::Ref<Engine::Renderer>& mark :
         {tile->PositiveEdgeHighlight, tile->NegativeEdgeHighlight, tile->AbilityDragSelectionEdgeHighlight,
          tile->ExitEdgeHighlight, tile->TutorialHighlight}) {
        if (mark && mark->IsActiveAndEnabled()) return true;
    }
    return false;
}

std::vector<FieldCell> FieldOnScreen(const KorvexArenaGrid& grid, const Engine::Camera& camera,
                                     std::optional<BarPlace> bar) {
    std::vector<FieldCell> field;
    for (const Engine::Ref<KorvexGridCell>& cell : grid.Cells()) {
        if (!cell || cell->InDeadzone()) continue;
        const Tile* piece = cell->Tile.Get();
        FieldCell seen;
        // A cell without a tile stays in the list, neither lit nor framed.
        seen.Lit = TileLit(piece ? piece->TileVisualEntity() : nullptr);
        seen.Framed = TileFramed(piece ? piece->TileVisualEntity() : nullptr);
        seen.Cell = cell.Get();
        bool inFront = true;
        for (const Engine::Vec2& corner : cell->Vertices) {
            // A cell's vertices are flat, so their second coordinate becomes depth on the ground
            // at height 0.
            const Engine::Vec3 point = camera.WorldToScreenPoint(Engine::Vec3(corner.x, 0, corner.y));
            inFront = inFront && point.z > 0;
            seen.Outline.emplace_back(point);
        }
        // A point behind the camera has no usable place on the screen, so one such corner drops
        // the whole cell.
        if (!inFront) continue;
        if (bar) {
            const Engine::Vec3 top = camera.WorldToScreenPoint(cell->WorldPosition + bar->Above);
            // Centres the bar on the projected point. Where this is skipped the bar keeps its
            // default, and the measuring functions ignore a bar without width.
            if (top.z > 0) seen.Bar = {Engine::Vec2(top) - bar->Size * 0.5f, bar->Size};
        }
        for (const Engine::Ref<KorvexEntityBase>& entity : cell->OccupyingEntities) {
            const auto* visual = entity ? entity->VisualEntity.As<EntityVisualBase>() : nullptr;
            if (!visual || !ArenaGrid::Meets(entity->GridEntityCategories(), ArenaGrid::GridEntityCategory::Combatant))
                continue;
            // Set before the figure is looked for, so a combatant that yields no drawn bounds
            // still holds its cell. With several combatants in one cell, the last one drawn gives
            // the figure.
            seen.Held = true;
            if (const auto drawn = DrawnOnScreen(*visual, camera)) seen.Figure = *drawn;
        }
        field.push_back(std::move(seen));
    }
    return field;
}

float FieldHidden(const Engine::Rect& rect, std::span<const FieldCell> field) {
    float hidden = 0;
    for (const FieldCell& cell : field) {
        const bool barHidden = cell.Bar.Size.x > 0 && Engine::Overlap(cell.Bar, rect, Slack);
        // Bar and outline together count once. A held, lit cell costs 1 + 10 + 10 = 21, and 31 if
        // its figure is covered as well; an empty, unlit one costs 1.
        if (barHidden || Engine::Overlap(cell.Outline, rect, Slack))
            hidden += 1 + (cell.Held ? HeldCell : 0.0f) + (cell.Lit ? LitCell : 0.0f);
        // Tested apart from the cell, since a figure can reach over ground that is not its own.
        if (cell.Figure.Size.x > 0 && Engine::Overlap(cell.Figure, rect, Slack)) hidden += FigureHidden;
    }
    return hidden;
}

int FieldMarksHidden(const Engine::Rect& rect, std::span<const FieldCell> field) {
    int hidden = 0;
    for (const FieldCell& cell : field) {
        // A count, not a weighted cost: outline, bar and figure each add one, so a cell adds at
        // most 3. Unlike in `FieldHidden`, a cell that is merely lit, or the bar place of an empty
        // one, adds nothing.
        if ((cell.Framed || cell.Held) && Engine::Overlap(cell.Outline, rect, Slack)) ++hidden;
        if (cell.Held && cell.Bar.Size.x > 0 && Engine::Overlap(cell.Bar, rect, Slack)) ++hidden;
        if (cell.Figure.Size.x > 0 && Engine::Overlap(cell.Figure, rect, Slack)) ++hidden;
    }
    return hidden;
}

}  // namespace Korvex::Combat
