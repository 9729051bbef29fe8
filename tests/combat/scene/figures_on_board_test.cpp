// Where the battle begins, every figure stands on a cell that the player reads as part of the board: a cell of the
// field, drawn with its tile, not the dead ground or the road around it.
#include <algorithm>

#include <fmt/format.h>

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "engine/render/renderers/renderer.h"
#include "support/battle_views_fixture.h"

namespace {

using namespace Korvex::Combat;

class FiguresOnBoard : public Testing::BattleViewsFixture {
protected:
    /// Whether that point lies over the cell's outline, seen from above.
    static bool Within(const KorvexGridCell& cell, Engine::Vec3 point) {
        const auto [low, high] = std::ranges::minmax(cell.Vertices, {}, [](Engine::Vec2 v) { return v.x; });
        const auto [near, far] = std::ranges::minmax(cell.Vertices, {}, [](Engine::Vec2 v) { return v.y; });
        return point.x >= low.x && point.x <= high.x && point.z >= near.y && point.z <= far.y;
    }

    /// What is wrong with the cell under that figure, or nothing.
    std::string Fault(const Combatant& figure) const {
        const KorvexGridCell* cell = figure.CurrentCell.Get();
        if (!cell) return "stands on no cell";
        const std::string at = fmt::format("at {},{}", cell->Coordinates.x, cell->Coordinates.y);
        if (cell->Deadzone()) return "stands on the dead ground around the board " + at;
        const Tile* tile = cell->Tile.Get();
        if (!tile) return "stands on a cell with no tile " + at;
        if (tile->PlayableDeadzone) return "stands in a pit " + at;
        const auto* look = tile->VisualEntity.As<TileVisual>();
        if (!look || !look->Owner().ActiveInHierarchy()) return "stands on a cell drawn without a tile " + at;
        if (look->TileMeshRenderer && !look->TileMeshRenderer->IsActiveAndEnabled())
            return "stands on a cell whose tile is hidden " + at;
        if (!Within(*cell, look->Owner().Position())) return "stands on a cell whose tile is drawn elsewhere " + at;
        // Heroes walk in from below the board onto their cells as the room begins; foes are drawn there from the start.
        const bool walksIn =
            std::ranges::count(Simulator->Players, &figure, [](const auto& hero) { return hero.Get(); }) > 0;
        const auto* body = figure.VisualEntity.As<EntityVisualBase>();
        if (!body) return "is not drawn " + at;
        if (!Within(*cell, walksIn ? figure.Owner().Position() : body->Owner().Position()))
            return "is drawn off its cell " + at;
        return {};
    }
};

TEST_P(FiguresOnBoard, EveryFigureOfEveryRoomStartsOnADrawnCellOfTheBoard) {
    const std::vector<std::string> rooms = AuthoredRooms();
    ASSERT_GT(rooms.size(), 30u);
    std::vector<std::string> problems;
    for (const std::string& room : rooms) {
        LookAtEveryView(room, [&](const std::string& view) {
            if (view != "overview") return;
            for (const auto* side : {&Simulator->Players, &Simulator->Enemies}) {
                for (const auto& figure : *side) {
                    // A room for two leaves the team's third hero off the field.
                    if (!figure || !figure->CurrentCell) continue;
                    if (const std::string fault = Fault(*figure); !fault.empty())
                        problems.push_back(fmt::format("{}: {} {}", room, figure->Owner().Name(), fault));
                }
            }
        });
    }
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Screen, FiguresOnBoard, testing::Values(Engine::Vec2i(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
