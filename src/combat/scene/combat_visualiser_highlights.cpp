// CombatVisualiser: the planning aids on the grid: tile tints, range outlines, paths, the attack arc and the markers.
#include "combat/grid/grid_outlines.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/hud/panels/mission_info.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/exit_cell_marks.h"
#include "combat/scene/path_visualizer.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/environment.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/localised_formats.h"
#include "core/services/i_localisation_manager.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

using Engine::Vec3;

// The visual gets the kind first and NoteTint runs after it, so that DressTile has the last word
// on the fill. A cell without a tile visual is skipped whole, and no tint is kept for it.
void CombatVisualiser::HighlightTile(KorvexGridCell& cell, TileHighlightType highlight) {
    TileVisual* visual = TileVisualOf(&cell);
    if (!visual) return;
    visual->SetTileHighlight(highlight);
    NoteTint(cell, highlight);
}

namespace {

/// The kinds that choose a tile's fill; the others only add an edge or a mark.
bool Fills(TileHighlightType kind) {
    using enum TileHighlightType;
    // None belongs here because taking the fill away is also a choice of fill: NoteTint has to see
    // it to forget the old tint.
    return kind == None || kind == MoveThrough || kind == Neutral || kind == NeutralTileOnly || kind == Negative ||
           kind == NegativeTileOnly || kind == Positive || kind == PositiveTileOnly;
}

// Null means that the kind brings no fill of its own. That is so for None as well as for the edge
// kinds, and DressTile then falls back on the walk fill or switches the renderer off.
std::shared_ptr<Engine::Material> OwnFill(const TileVisual& visual, TileHighlightType kind) {
    using enum TileHighlightType;
    switch (kind) {
        case MoveThrough:
            return visual.HighlightMoveThroughMaterial;
        case Neutral:
        case NeutralTileOnly:
            return visual.HighlightNeutralMaterial;
        case Negative:
        case NegativeTileOnly:
            return visual.HighlightNegativeMaterial;
        case Positive:
        case PositiveTileOnly:
            return visual.HighlightPositiveMaterial;
        default:
            return nullptr;
    }
}

/// Whether a blow aimed at the cell would meet a foe or an object there.
bool HoldsATarget(const KorvexGridCell& cell) {
    using Category = GridEntityCategory;
    return cell.GetOccupyingEntityByCategory(Category::Enemy | Category::Damageable | Category::Prop);
}

}  // namespace

// Remembers the last fill asked for and redraws the tile. A kind that only adds an edge returns at
// once, so a tile tinted Negative that then gets an edge stays Negative in the map.
void CombatVisualiser::NoteTint(const KorvexGridCell& cell, TileHighlightType highlight) {
    if (!Fills(highlight)) return;
    // None is kept as the absence of an entry, so that a lookup that finds nothing and a cleared
    // tile mean the same.
    if (highlight == TileHighlightType::None) {
        TileTints_.erase(&cell);
    } else {
        TileTints_[&cell] = highlight;
    }
    DressTile(cell);
}

// Works out the tile's fill from the remembered tint and the walk cells together, so it can be
// called again whenever either changes. Who stands on the cell is read at this moment: the fill
// stays as it is until the tile is dressed again.
void CombatVisualiser::DressTile(const KorvexGridCell& cell) {
    TileVisual* visual = TileVisualOf(&cell);
    if (!visual || !visual->HighlightRenderer) return;
    const auto tinted = TileTints_.find(&cell);
    const TileHighlightType tint = tinted == TileTints_.end() ? TileHighlightType::None : tinted->second;
    const bool walk = std::ranges::any_of(WalkCells_, [&](const auto& walkCell) { return walkCell.Get() == &cell; });
    // The reach of a blow over this turn's walk takes in the walk's own cells and a band beyond: drawn with the walk's
    // fill, that band would pass for cells to walk to. Inside the walk outline an empty cell is a walk cell; beyond
    // it, it is only reached.
    std::shared_ptr<Engine::Material> fill = OwnFill(*visual, tint);
    // The walk fill shows only where nothing else was asked for: a walk cell tinted Neutral or
    // Positive keeps that tint's own material.
    if (tint == TileHighlightType::None && walk) fill = WalkCellMaterial;
    // Three outcomes for Negative: a cell with a foe on it keeps the negative material, an empty
    // walk cell gets the walk fill, and an empty cell outside the walk gets the reach fill.
    // NegativeTileOnly is not swapped, so it shows its own material even on an empty cell.
    if (tint == TileHighlightType::Negative && !HoldsATarget(cell)) fill = walk ? WalkCellMaterial : ReachCellMaterial;
    if (!fill) {
        visual->HighlightRenderer->SetEnabled(false);
        return;
    }
    visual->HighlightRenderer->SetSharedMaterial(fill);
    visual->HighlightRenderer->SetEnabled(true);
}

// Any change to the rules in DressTile has to be made here too, or the words will contradict the
// colour. An empty result means that there is nothing to say, as for a Positive tint or a foe
// within reach but outside the walk.
std::string CombatVisualiser::HeldCellNote(const KorvexGridCell& cell) const {
    // The same choice of fill as above, read back as words.
    const auto tinted = TileTints_.find(&cell);
    const TileHighlightType tint = tinted == TileTints_.end() ? TileHighlightType::None : tinted->second;
    const bool walk = std::ranges::any_of(WalkCells_, [&](const auto& walkCell) { return walkCell.Get() == &cell; });
    // Tested before the reach, so that an empty Negative cell inside the walk is named as a walk
    // cell, just as it is drawn.
    if (walk && (tint == TileHighlightType::None || tint == TileHighlightType::Negative)) return "COMBAT_HELD_WALK";
    if (tint == TileHighlightType::Negative && !HoldsATarget(cell)) return "COMBAT_HELD_REACH";
    return tint == TileHighlightType::None ? "COMBAT_HELD_GROUND" : "";
}

void CombatVisualiser::SetWalkCells(std::vector<Engine::Ref<KorvexGridCell>> cells) {
    // After the swap the member holds the new walk and the parameter the old one. Both sets are
    // dressed only now, since DressTile reads WalkCells_: dressed earlier, the cells that drop out
    // would still count as walk cells and keep the fill. A cell in both sets is dressed twice with
    // the same result.
    std::swap(WalkCells_, cells);
    for (const auto& cell : cells) {
        if (cell) DressTile(*cell);
    }
    for (const auto& cell : WalkCells_) {
        if (cell) DressTile(*cell);
    }
}

// Takes null and gives null back at each missing step (no cell, no tile, no visual), so callers
// need only the one check.
TileVisual* CombatVisualiser::TileVisualOf(const KorvexGridCell* cell) {
    const Tile* tile = cell ? cell->Tile.Get() : nullptr;
    return tile ? tile->TileVisualEntity() : nullptr;
}

// The common loop behind the four methods below. Only the keys of the map are used: it tints the
// cell where each entity stands now, not the path stored with it.
void CombatVisualiser::TintEntityTiles(const EntityPathMap& entities, TileHighlightType highlight, bool clearFirst) {
    for (const auto& [entity, path] : entities) {
        if (!entity || !entity->CurrentCell) continue;
        const Tile* tile = entity->CurrentCell->Tile.Get();
        TileVisual* visual = TileVisualOf(entity->CurrentCell.Get());
        // Tiles marked PlayableDeadzone are never tinted, and so never enter TileTints_ from here.
        if (!tile || tile->PlayableDeadzone || !visual) continue;
        // The clearing goes to the visual alone. TileTints_ sees just the final kind, so the fill
        // is not worked out twice.
        if (clearFirst) visual->SetTileHighlight(TileHighlightType::None);
        visual->SetTileHighlight(highlight);
        NoteTint(*entity->CurrentCell, highlight);
    }
}

void CombatVisualiser::HighlightMoveCells(const EntityPathMap& entities) {
    TintEntityTiles(entities, TileHighlightType::Neutral, false);
}

void CombatVisualiser::HighlightOpponentCells(const EntityPathMap& opponents) {
    TintEntityTiles(opponents, TileHighlightType::NegativeTileOnly, false);
}

void CombatVisualiser::HighlightPropCells(const EntityPathMap& reachableProps) {
    TintEntityTiles(reachableProps, TileHighlightType::NeutralTileOnly, true);
}

void CombatVisualiser::UnhighlightCells(const EntityPathMap& entities) {
    // None goes through the same loop, so this clears the cells where the entities stand now. One
    // that has moved since it was highlighted leaves its old cell tinted; UnhighlightPath clears
    // the whole grid.
    TintEntityTiles(entities, TileHighlightType::None, false);
}

void CombatVisualiser::HighlightRoomConditions() {
    const RoomInstance* room = CurrentRoomInstance_.Get();
    // A room without an exit, after one with it, shows none of the last one's.
    if (!room || !room->VictoryConditions || !room->VictoryConditions->EnableExitTiles)
        return UnhighlightExitAreaOutlines();
    HighlightExitCells(room->VictoryConditions->ExitTileIndices);
    if (MissionInfo && CombatSimulator) MissionInfo->Refresh(*CombatSimulator);
}

// Draws each exit cell's frame twice, once through the Exit style's pools and once through the
// separate pool of "through" lines, and hands the same cells to the marks. CombatSimulator and its
// grid must be in place.
void CombatVisualiser::HighlightExitCells(const std::vector<int>& cellIndices) {
    std::vector<KorvexGridCell*> cells;
    for (const int index : cellIndices) {
        KorvexGridCell* cell = CombatSimulator->GridSystem->GetGridCell(index);
        // Indices that lead to no cell or to a cell without a tile visual are dropped here, so the
        // frames and the marks agree on which cells count.
        if (TileVisualOf(cell)) cells.push_back(cell);
    }
    // Each exit cell is outlined on its own, so that a figure reads as standing on one of them or beside them.
    std::vector<ArenaGrid::OutlineVertexSet> outlines;
    // The outline generator is given one cell at a time. Given two neighbouring exits together it
    // would be free to run one line round both; this way they get a frame each.
    for (KorvexGridCell* cell : cells) {
        for (ArenaGrid::OutlineVertexSet& outline :
             ArenaGrid::GridUtilities::GenerateCellSetOutlines(std::vector<KorvexGridCell*>{cell}))
            outlines.push_back(std::move(outline));
    }
    DrawOutlines(outlines, TileEdgeHighlightType::Exit);
    if (auto* marks = ExitAreaOutlineRoot ? ExitAreaOutlineRoot->GetComponent<ExitCellMarks>() : nullptr)
        marks->Show(*CombatSimulator, cells);
    // The same frames over whoever stands before them, so that each shows whole and nobody seems to stand on it.
    if (!ExitAreaThroughTemplate || !ExitAreaOutlineRoot) return;
    size_t used = 0;
    for (const ArenaGrid::OutlineVertexSet& outline : outlines) {
        // The pool grows only when the frames outnumber it. With 2 lines in the pool and 3
        // outlines, the third pass finds used == 2 and adds one line.
        if (used == ExitAreaThroughLineRenderers.size()) {
            ExitAreaThroughLineRenderers.emplace_back(
                Engine::Instantiate(*ExitAreaThroughTemplate, ExitAreaOutlineRoot.Get()));
            ExitAreaThroughLineRenderers.back()->Owner().SetActive(true);
        }
        if (ExitAreaThroughLineRenderers[used]) ExitAreaThroughLineRenderers[used]->Points = outline.Vertices;
        ++used;
    }
    for (size_t index = used; index < ExitAreaThroughLineRenderers.size(); ++index)
        if (ExitAreaThroughLineRenderers[index]) ExitAreaThroughLineRenderers[index]->Points.clear();
}

// Gathers what DrawOutlines needs for one style. The pools are passed as addresses of the members,
// so lines added while drawing stay in the visualiser for next time. A kind without lines of its
// own gives nullopt, and DrawOutlines then does nothing.
std::optional<CombatVisualiser::OutlineStyle> CombatVisualiser::StyleOf(TileEdgeHighlightType style) {
    using enum TileEdgeHighlightType;
    switch (style) {
        case Move:
            return OutlineStyle{MoveRangeOutlineRoot.Get(), MoveRangeTemplate.Get(), MoveRangeHoleTemplate.Get(),
                                &MoveRangeLineRenderers, &MoveRangeHoleLineRenderers};
        case Negative:
            return OutlineStyle{NegativeRangeOutlineRoot.Get(), NegativeRangeTemplate.Get(),
                                NegativeRangeHoleTemplate.Get(), &NegativeRangeLineRenderers,
                                &NegativeRangeHoleLineRenderers};
        case NegativePlacement:
            return OutlineStyle{NegativePlacementRangeOutlineRoot.Get(), NegativePlacementRangeTemplate.Get(),
                                NegativePlacementRangeHoleTemplate.Get(), &NegativePlacementRangeLineRenderers,
                                &NegativePlacementRangeHoleLineRenderers};
        case Positive:
            return OutlineStyle{PositiveRangeOutlineRoot.Get(), PositiveRangeTemplate.Get(),
                                PositiveRangeHoleTemplate.Get(), &PositiveRangeLineRenderers,
                                &PositiveRangeHoleLineRenderers};
        case PositivePlacement:
            return OutlineStyle{PositivePlacementRangeOutlineRoot.Get(), PositivePlacementRangeTemplate.Get(),
                                PositivePlacementRangeHoleTemplate.Get(), &PositivePlacementRangeLineRenderers,
                                &PositivePlacementRangeHoleLineRenderers};
        case Exit:
            return OutlineStyle{ExitAreaOutlineRoot.Get(), ExitAreaTemplate.Get(), ExitAreaHoleTemplate.Get(),
                                &ExitAreaLineRenderers, &ExitAreaHoleLineRenderers};
        default:
            return std::nullopt;
    }
}

// Emptying the points hides a line but keeps its object, so the next range can use it again
// without a new instance.
void CombatVisualiser::HideLines(const LineRenderers& pool) {
    for (const Engine::Ref<Engine::LineRenderer>& line : pool) {
        if (line) line->Points.clear();
    }
}

void CombatVisualiser::OutlineCellRange(const std::vector<KorvexGridCell*>& cellSet, TileEdgeHighlightType style) {
    // Only the move range defines the walk. Outlining another range leaves WalkCells_ alone, which
    // is what lets DressTile tell walk cells from cells that are only reached while a blow's range
    // is shown.
    if (style == TileEdgeHighlightType::Move) SetWalkCells({cellSet.begin(), cellSet.end()});
    DrawOutlines(ArenaGrid::GridUtilities::GenerateCellSetOutlines(cellSet), style);
}

// Lays the outlines over the style's pools, adding lines as needed and emptying the surplus. Outer
// edges and holes are counted apart because they have separate pools and templates: outer, hole,
// outer fills Pool[0], HolePool[0] and Pool[1].
void CombatVisualiser::DrawOutlines(const std::vector<ArenaGrid::OutlineVertexSet>& outlines,
                                    TileEdgeHighlightType style) {
    const std::optional<OutlineStyle> fields = StyleOf(style);
    if (!fields || !fields->Root) return;
    size_t outer = 0, hole = 0;
    for (const ArenaGrid::OutlineVertexSet& outline : outlines) {
        LineRenderers& pool = outline.IsHole ? *fields->HolePool : *fields->Pool;
        Engine::LineRenderer* lineTemplate = outline.IsHole ? fields->HoleTemplate : fields->Template;
        size_t& index = outline.IsHole ? hole : outer;
        if (index == pool.size()) {
            // Without a template the outline is skipped and the count stays put, so index never
            // runs past the end of the pool.
            if (!lineTemplate) continue;
            pool.emplace_back(Engine::Instantiate(*lineTemplate, fields->Root));
            pool.back()->Owner().SetActive(true);
        }
        // A line that no longer exists is passed over but still uses up its slot, which keeps the
        // count in step with the pool.
        if (pool[index]) pool[index]->Points = outline.Vertices;
        ++index;
    }
    if (outer == 0 && hole == 0 && fields->Pool->empty()) {
        // An empty range before the style's first outline: nothing to draw, and nothing wrong (a player can ask for
        // one, as with an ability that has no free cell to place on).
        Engine::Log::Warning(fmt::format("lineRenderersToUse.Count == 0 for highlight islandIndex: 0 type: {}",
                                         Engine::EnumName(style)));
        return;
    }
    for (size_t index = outer; index < fields->Pool->size(); ++index) {
        if ((*fields->Pool)[index]) (*fields->Pool)[index]->Points.clear();
    }
    for (size_t index = hole; index < fields->HolePool->size(); ++index) {
        if ((*fields->HolePool)[index]) (*fields->HolePool)[index]->Points.clear();
    }
}

void CombatVisualiser::UnhighlightMoveOutlines() {
    // Dropping the walk cells also redresses their tiles, so the walk fill goes together with its
    // outline. Tints kept in TileTints_ remain.
    SetWalkCells({});
    HideLines(MoveRangeLineRenderers);
    HideLines(MoveRangeHoleLineRenderers);
}

void CombatVisualiser::UnhighlightNegativeOutlines() {
    HideLines(NegativeRangeLineRenderers);
    HideLines(NegativeRangeHoleLineRenderers);
}

void CombatVisualiser::UnhighlightNegativePlacementOutlines() {
    HideLines(NegativePlacementRangeLineRenderers);
    HideLines(NegativePlacementRangeHoleLineRenderers);
}

void CombatVisualiser::UnhighlightPositiveOutlines() {
    HideLines(PositiveRangeLineRenderers);
    HideLines(PositiveRangeHoleLineRenderers);
}

void CombatVisualiser::UnhighlightPositivePlacementOutlines() {
    HideLines(PositivePlacementRangeLineRenderers);
    HideLines(PositivePlacementRangeHoleLineRenderers);
}

void CombatVisualiser::UnhighlightExitAreaOutlines() {
    if (auto* marks = ExitAreaOutlineRoot ? ExitAreaOutlineRoot->GetComponent<ExitCellMarks>() : nullptr) marks->Hide();
    HideLines(ExitAreaLineRenderers);
    HideLines(ExitAreaHoleLineRenderers);
    HideLines(ExitAreaThroughLineRenderers);
}

// Covers the ranges that come and go while the player plans. The exit frames stay: they belong to
// the room and are taken down by UnhighlightExitAreaOutlines.
void CombatVisualiser::UnhighlightAllOutlines() {
    UnhighlightMoveOutlines();
    UnhighlightNegativeOutlines();
    UnhighlightNegativePlacementOutlines();
    UnhighlightPositiveOutlines();
    UnhighlightPositivePlacementOutlines();
}

void CombatVisualiser::ClearLineRenderers() {
    for (LineRenderers* pool :
         {&MoveRangeLineRenderers, &MoveRangeHoleLineRenderers, &NegativeRangeLineRenderers,
          &NegativeRangeHoleLineRenderers, &PositiveRangeLineRenderers, &PositiveRangeHoleLineRenderers,
          &NegativePlacementRangeLineRenderers, &NegativePlacementRangeHoleLineRenderers,
          &PositivePlacementRangeLineRenderers, &PositivePlacementRangeHoleLineRenderers}) {
        for (const Engine::Ref<Engine::LineRenderer>& line : *pool) {
            // The whole object is destroyed, not just its points, so the pool has to be emptied
            // straight after or DrawOutlines would go on counting dead lines as usable slots.
            if (line) line->Owner().Destroy();
        }
        pool->clear();
    }
    WalkCells_.clear();
    // The tints are keyed by the cells' addresses, so they must not outlive the grid they were
    // made for. No tile is redressed here.
    TileTints_.clear();
    if (CombatCamera) CombatCamera->CameraPanHalfWayEvent.Unsubscribe(this, &CombatVisualiser::HandleCameraPanHalfWay);
}

// Splits a walk wherever two cells in a row are not neighbours, and returns world positions. For
// A, B, C, D with a jump from B to C the result is A, B, B's pad and then C's pad, C, D. There is
// at least one segment, even for an empty walk, where it holds no points.
std::vector<std::vector<Vec3>> CombatVisualiser::SeperatePaths(const CellPath& cells) const {
    std::vector<std::vector<Vec3>> segments(1);
    const auto entrance = [](const KorvexGridCell& cell) -> const KorvexGridCell* {
        const Tile* tile = cell.Tile.Get();
        const Tile* entrance = tile ? tile->TeleportEntrance.Get() : nullptr;
        return entrance ? entrance->CurrentCell.Get() : nullptr;
    };
    for (size_t index = 0; index < cells.size(); ++index) {
        const KorvexGridCell* cell = cells[index].Get();
        if (!cell) continue;
        // A null cell before this one leaves nothing to compare with, so the walk simply carries
        // on in the same segment.
        if (index > 0 && cells[index - 1] && !ArenaGrid::GridUtilities::AdjacentTo(*cells[index - 1], *cell)) {
            // A teleport: the walk ends at one pad and the next begins at the other.
            const KorvexGridCell* from = entrance(*cells[index - 1]);
            const KorvexGridCell* to = entrance(*cell);
            // The pad is added only if the tile names an entrance that stands on a cell. The split
            // itself happens either way.
            if (from) segments.back().push_back(from->WorldPosition);
            segments.emplace_back();
            if (to) segments.back().push_back(to->WorldPosition);
        }
        segments.back().push_back(cell->WorldPosition);
    }
    return segments;
}

// Gives each segment a visualiser of its own, so that no line is drawn across a teleport.
// Visualisers beyond the number of segments are not touched: after a walk with more jumps,
// UnhighlightPath is what switches the rest off.
void CombatVisualiser::HighlightPath(const CellPath& pathCells) {
    const std::vector<std::vector<Vec3>> segments = SeperatePaths(pathCells);
    for (size_t index = 0; index < segments.size(); ++index) {
        if (index == MovementPathVisualisers.size()) {
            // With no template to copy, the segments that already have a visualiser are drawn and
            // the rest are left out.
            if (!PathVisualizerTemplate) break;
            PathVisualizer& added = Engine::Instantiate(*PathVisualizerTemplate);
            added.Owner().SetActive(true);
            MovementPathVisualisers.emplace_back(added);
        }
        PathVisualizer* visualiser = MovementPathVisualisers[index].Get();
        if (!visualiser) continue;
        visualiser->EnablePathVisualization(true, std::nullopt, index > 0);
        visualiser->UpdatePathVisual(segments[index]);
    }
    MarkBurningCell(pathCells);
    DisableTurnControls();
}

void CombatVisualiser::MarkBurningCell(const CellPath& walk) {
    // A strike or an ability walks to the first cell that it can act from, and where every way there crosses the
    // embers it goes through them: the cell where the walk burns the hero is named plainly, its end when she would
    // stand in the fire, else the first ember on the way. The walk's first cell is where she stands, which burns nobody
    // who leaves it.
    const KorvexGridCell* burning = nullptr;
    const auto burns = [](const Engine::Ref<KorvexGridCell>& cell) { return cell && cell->Burns(); };
    // A walk of one cell or none goes nowhere, so nothing is named. This is also how
    // UnhighlightPath clears the mark, by passing an empty walk.
    if (walk.size() > 1) {
        if (burns(walk.back())) {
            burning = walk.back().Get();
        } else {
            // The search starts at the second cell. For start (burning), clear, ember, clear it
            // finds the ember at index 2, not the start.
            const auto first = std::find_if(walk.begin() + 1, walk.end(), burns);
            if (first != walk.end()) burning = first->Get();
        }
    }
    BurningCell_ = burning ? std::optional(burning->WorldPosition) : std::nullopt;
    if (BurnLabel) BurnLabel->SetActive(burning);
    if (burning) PositionBurnLabel();
}

// Called by the previews of a path, a blow and a kick. Hiding those previews does not bring the
// controls back.
void CombatVisualiser::DisableTurnControls() {
    if (EndTurn) EndTurn->SetActive(false);
    if (AbilityToggle) AbilityToggle->SetActive(false);
}

void CombatVisualiser::HighlightAbilityPath(const std::vector<Vec3>& worldSpacePositions) {
    // Reuses the first path visualiser and creates none, so nothing is drawn or marked until
    // HighlightPath has made one or the list was filled otherwise.
    if (MovementPathVisualisers.empty() || !MovementPathVisualisers.front()) return;
    MovementPathVisualisers.front()->EnablePathVisualization(true, std::nullopt, false);
    MovementPathVisualisers.front()->UpdatePathVisual(worldSpacePositions);
    // The first point is where the hero stands, which need not be the middle of her cell.
    CellPath walk{Engine::Ref<KorvexGridCell>()};
    // Turns the remaining points back into cells for MarkBurningCell. The null entry put in first
    // stands for the start, which that method does not look at.
    for (size_t i = 1; i < worldSpacePositions.size() && CombatSimulator && CombatSimulator->GridSystem; ++i) {
        for (const Engine::Ref<KorvexGridCell>& cell : CombatSimulator->GridSystem->Cells()) {
            // A missing cell gets an offset of 1 on each axis, which makes 1 + 1 = 2 below and can
            // never match.
            const Vec3 apart = cell ? cell->WorldPosition - worldSpacePositions[i] : Vec3(1);
            // Squared distance on the ground, height left out: 0.01 means within 0.1 of the cell's
            // middle. A point that lies near no middle adds nothing to the walk.
            if (apart.x * apart.x + apart.z * apart.z < 0.01f) walk.push_back(cell);
        }
    }
    MarkBurningCell(walk);
}

void CombatVisualiser::HighlightDestination(KorvexGridCell& cell) {
    if (!DestinationIndicator) return;
    DestinationIndicator->SetPosition(cell.WorldPosition);
    DestinationIndicator->SetActive(true);
}

// Clears more than the path: every cell's tint is taken off, whoever set it. Walk cells are not
// forgotten, so while the move range is outlined DressTile gives them the walk fill again.
void CombatVisualiser::UnhighlightPath() {
    if (CombatSimulator && CombatSimulator->GridSystem) {
        for (const Engine::Ref<KorvexGridCell>& cell : CombatSimulator->GridSystem->Cells()) {
            if (!cell) continue;
            for (const Engine::Ref<KorvexEntityBase>& occupant : cell->OccupyingEntities) {
                if (occupant && occupant.As<Environment>() && occupant->HasCategory(GridEntityCategory::HazardTile) &&
                    occupant->VisualEntity)
                    occupant->VisualEntity.As<EntityVisualBase>()->UnhighlightAsDanger();
            }
            HighlightTile(*cell, TileHighlightType::None);
        }
    }
    for (const Engine::Ref<PathVisualizer>& visualiser : MovementPathVisualisers) {
        if (visualiser) visualiser->EnablePathVisualization(false, std::nullopt, true);
    }
    if (DestinationIndicator) DestinationIndicator->SetActive(false);
    MarkBurningCell({});
}

// Opens a new aim with the plain hit chance. The dodge and weakness lines start hidden, so
// ShowDodgeChance and ShowWeakness have to be called after this, not before.
void CombatVisualiser::ShowAttackArc(Vec3 startWorldPosition, Vec3 endWorldPosition, int toHit) {
    // A new aim finds its hit chance a place afresh.
    KeptAttackLabel_.reset();
    AttackIndicatorActive = true;
    // Kept without the dodge, because ShowDodgeChance works from it afresh each time. Storing the
    // reduced chance would count the dodge twice on a second call.
    AttackHitChance = toHit;
    AttackTargetPosition_ = endWorldPosition;
    if (AttackVisualizer) AttackVisualizer->UpdatePathVisual({startWorldPosition, endWorldPosition});
    if (AttackPercentageText) AttackPercentageText->Owner().SetActive(true);
    ShowLandingChance(toHit);
    if (AttackDodgeText) AttackDodgeText->Owner().SetActive(false);
    if (AttackWeaknessText) AttackWeaknessText->Owner().SetActive(false);
    PositionAttackLabel();
    DisableTurnControls();
}

// Replaces the number on the label with the chance after the dodge: with 80 to hit and a dodge of
// 25 it is 80 * 75 / 100 = 60. A dodge over 100 counts as 100 and gives 0; a dodge of 0 or less
// leaves the hit chance as it was.
void CombatVisualiser::ShowDodgeChance(int dodge) {
    if (!AttackDodgeText) return;
    AttackDodgeText->Owner().SetActive(AttackIndicatorActive && dodge > 0);
    // The number leads with the chance that the blow lands; the line under it says how it comes about. The dodge is
    // rolled only for a blow that reaches, so the two chances multiply.
    const int lands =
        dodge > 0 ? Engine::RoundToInt(AttackHitChance * (100 - std::min(dodge, 100)) / 100.0) : AttackHitChance;
    if (dodge > 0)
        AttackDodgeText->SetText(Studio::Presentation::Localised("HUD_DODGE_CHANCE", AttackHitChance, dodge));
    // Only while an aim is up, since ShowLandingChance also switches the arc on.
    if (AttackIndicatorActive) ShowLandingChance(lands);
    // Comes after the dodge line was shown or hidden, because the weakness line's place depends on
    // it.
    StackWeaknessLine();
    if (AttackIndicatorActive) PositionAttackLabel();
}

void CombatVisualiser::ShowLandingChance(int percent) {
    const std::string label = Studio::Core::CoreUtilities::GetLocalisedPercent(percent);
    // The label can be changed only together with enabling the arc, so calling this shows the arc.
    if (AttackVisualizer) AttackVisualizer->EnablePathVisualization(true, label, true);
    if (AttackPercentageText) AttackPercentageText->SetText(label);
}

// The sign picks the wording and is then dropped: 30 reads as a weak spot of 30, -30 as a
// resistance of 30. Zero hides the line.
void CombatVisualiser::ShowWeakness(int percent) {
    if (!AttackWeaknessText) return;
    AttackWeaknessText->Owner().SetActive(AttackIndicatorActive && percent != 0);
    if (percent != 0) {
        AttackWeaknessText->SetText(Studio::Presentation::Localised(
            percent > 0 ? "HUD_BLOW_WEAK_SPOT" : "HUD_BLOW_RESISTED", std::abs(percent)));
    }
    StackWeaknessLine();
    if (AttackIndicatorActive) PositionAttackLabel();
}

void CombatVisualiser::StackWeaknessLine() {
    if (!AttackWeaknessText) return;
    // Under the dodge where the target may step aside, else in its place under the accuracy.
    auto& line = Engine::RectTransform::Of(AttackWeaknessText->Owner());
    if (!WeaknessLineTop_) WeaknessLineTop_ = line.AnchoredPosition().y;
    const bool dodgeShown = AttackDodgeText && AttackDodgeText->Owner().ActiveSelf();
    const float under = dodgeShown ? Engine::RectTransform::Of(AttackDodgeText->Owner()).Size().y : 0.0f;
    line.SetAnchoredPosition({line.AnchoredPosition().x, *WeaknessLineTop_ - under});
}

void CombatVisualiser::HideAttackArc() {
    // With the flag down, a late ShowDodgeChance or ShowWeakness keeps its line hidden and leaves
    // the arc off.
    AttackIndicatorActive = false;
    if (AttackDodgeText) AttackDodgeText->Owner().SetActive(false);
    if (AttackWeaknessText) AttackWeaknessText->Owner().SetActive(false);
    if (AttackPercentageText) AttackPercentageText->Owner().SetActive(false);
    if (AttackLabelPlate) AttackLabelPlate->SetActive(false);
    if (AttackVisualizer) AttackVisualizer->EnablePathVisualization(false, std::nullopt, true);
}

void CombatVisualiser::ShowKickPreview(Vec3 position, Engine::Quat rotation) {
    if (!KickPreview) return;
    KickPreview->SetPosition(position);
    KickPreview->SetRotation(rotation);
    KickPreview->SetActive(true);
    DisableTurnControls();
}

void CombatVisualiser::HideKickPreview() {
    if (KickPreview) KickPreview->SetActive(false);
}

void CombatVisualiser::HighlightAbilitySelected(Vec3 worldPosition, AbilityCategory abilityCategory) {
    // Only Aggressive takes the negative marker; each other category gets the positive one. The
    // marker not chosen is left as it was, so a change of category needs
    // UnhighlightAbilitySelected first.
    const Engine::Ref<Engine::SceneObject>& marker = abilityCategory == AbilityCategory::Aggressive
                                                         ? AbilityNegativeSelectionObject
                                                         : AbilityPositiveSelectionObject;
    if (!marker) return;
    marker->SetPosition(worldPosition);
    marker->SetActive(true);
}

void CombatVisualiser::UnhighlightAbilitySelected() {
    if (AbilityNegativeSelectionObject) AbilityNegativeSelectionObject->SetActive(false);
    if (AbilityPositiveSelectionObject) AbilityPositiveSelectionObject->SetActive(false);
}

void CombatVisualiser::HighlightCurrent(KorvexGridCell& currentCell) {
    if (!CurrentCharacterIndicator) return;
    CurrentCharacterIndicator->SetPosition(currentCell.WorldPosition);
    CurrentCharacterIndicator->SetActive(true);
}

void CombatVisualiser::UnhighlightCurrent() {
    if (CurrentCharacterIndicator) CurrentCharacterIndicator->SetActive(false);
}

void CombatVisualiser::HighlightEndTurn() {
    if (EndTurn) EndTurn->Highlight();
}

void CombatVisualiser::UnhighlightEndTurn() {
    if (EndTurn) EndTurn->Unhighlight();
}

void CombatVisualiser::HighlightAutoPlay() {
    if (AutoplayAnimator) AutoplayAnimator->SetTrigger("highlight");
}

}  // namespace Korvex::Combat
