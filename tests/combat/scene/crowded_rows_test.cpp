#include <algorithm>

#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/render/camera.h"
#include "support/battle_views_fixture.h"
#include "support/screen_shapes.h"

namespace {

using namespace Korvex::Combat;
using Engine::Rect;

/// How far the head of a figure right behind another must rise over the head of the one before it, as a share of its
/// own height on the screen: enough that the player sees who stands there, face and all, and taps it.
constexpr float LeastRise = 0.25f;

/// In every authored room, on every cell right behind another, the room's shortest fighter behind its tallest, seen by
/// the battle's own camera in the room's overview and in the close-up of a hero on each cell: however crowded a board,
/// every head behind shows over the figure before it.
class SlowCrowdedRows : public Testing::BattleViewsFixture {
protected:
    /// Puts the fighter, figure and all, on the cell.
    static void Stand(Combatant& figure, const KorvexGridCell& cell) {
        figure.Owner().SetPosition(cell.WorldPosition);
        Engine::Ref(figure.VisualEntity.As<EntityVisualBase>())->Owner().SetPosition(cell.WorldPosition);
    }

    /// The cell `rows` behind the cell, where a figure can stand there.
    const KorvexGridCell* Behind(const KorvexGridCell& cell, int rows) const {
        const KorvexGridCell* other = Grid().GetGridCell(cell.Coordinates.x, cell.Coordinates.y + rows);
        return other && !other->InDeadzone() && CanHoldAFigure(*other) ? other : nullptr;
    }

    /// Puts the shortest fighter on `back` and the tallest right before it, and records how far the back one's head
    /// rises over the front one's.
    void Measure(const KorvexGridCell& back, const KorvexGridCell& front, const std::string& where) {
        Combatant& backFigure = *Shortest;
        Combatant& frontFigure = *Tallest;
        Stand(backFigure, back);
        Stand(frontFigure, front);
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        const auto drawn = [&](Combatant& figure) {
            return DrawnOnScreen(*Engine::Ref(figure.VisualEntity.As<EntityVisualBase>()), camera);
        };
        const std::optional<Rect> behind = drawn(backFigure), before = drawn(frontFigure);
        const std::string pair = fmt::format("{}: cell {},{} behind {},{}", where, back.Coordinates.x,
                                             back.Coordinates.y, front.Coordinates.x, front.Coordinates.y);
        if (!behind || !before || behind->Size.y <= 0) {
            Problems.push_back(pair + ": a figure is not drawn");
            return;
        }
        // The screen's y runs up: the back head's top over the front one's.
        const float rise = (behind->Max().y - before->Max().y) / behind->Size.y;
        ++Pairs;
        if (!Least || rise < Least->first) Least.emplace(rise, pair);
        if (rise < LeastRise)
            Problems.push_back(fmt::format("{}: its head rises {:.2f} of its height over the one before", pair, rise));
    }

    /// Every cell that has a cell right before it, filled in turn: the room's shortest figure behind its tallest.
    void MeasureEveryPair(const std::string& where) {
        for (const auto& cell : Grid().Cells()) {
            if (cell->InDeadzone() || !CanHoldAFigure(*cell)) continue;
            if (const KorvexGridCell* front = Behind(*cell, -1)) Measure(*cell, *front, where);
        }
    }

    /// Finds the room's shortest and tallest fighters, each drawn in turn on the same cell.
    void FindShortestAndTallest(const KorvexGridCell& cell) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        float shortest = 0, tallest = 0;
        Shortest = Tallest = nullptr;
        for (const Combatant* standing : Standing()) {
            auto& figure = const_cast<Combatant&>(*standing);
            const Engine::Vec3 was = figure.Owner().Position();
            Stand(figure, cell);
            const auto drawn = DrawnOnScreen(*Engine::Ref(figure.VisualEntity.As<EntityVisualBase>()), camera);
            figure.Owner().SetPosition(was);
            Engine::Ref(figure.VisualEntity.As<EntityVisualBase>())->Owner().SetPosition(was);
            if (!drawn) continue;
            if (!Shortest || drawn->Size.y < shortest) std::tie(Shortest, shortest) = std::pair{&figure, drawn->Size.y};
            if (!Tallest || drawn->Size.y > tallest) std::tie(Tallest, tallest) = std::pair{&figure, drawn->Size.y};
        }
        if (Shortest == Tallest) std::tie(Shortest, Tallest) = std::pair{&Hero(0), &Hero(1)};
    }

    Combatant* Shortest = nullptr;
    Combatant* Tallest = nullptr;

    std::vector<std::string> Problems;
    std::optional<std::pair<float, std::string>> Least;
    int Pairs = 0;
};

TEST_P(SlowCrowdedRows, EveryHeadBehindAnotherShowsOverIt) {
    InEveryAuthoredRoom([&](const std::string& room) {
        CombatCamera& camera = PlayToTheOverview();
        const std::string where = fmt::format("{} at {}x{}", room, GetParam().x, GetParam().y);
        FindShortestAndTallest(**std::ranges::find_if(
            Grid().Cells(), [](const auto& cell) { return !cell->InDeadzone() && CanHoldAFigure(*cell); }));
        MeasureEveryPair(where + ", overview");
        // The close-up of a hero on each cell, and the two figures there and right before it, then there and right
        // behind it: the close-up leans the view, and the figures nearest the lean are seen most steeply.
        Combatant& acting = Hero(0);
        for (const auto& cell : Grid().Cells()) {
            if (cell->InDeadzone() || !CanHoldAFigure(*cell)) continue;
            Stand(acting, *cell);
            Await(camera.TurnStartFocusPlayer(acting));
            Step(1);
            const std::string view =
                fmt::format("{}, close-up on {},{}", where, cell->Coordinates.x, cell->Coordinates.y);
            if (const KorvexGridCell* front = Behind(*cell, -1)) Measure(*cell, *front, view);
            if (const KorvexGridCell* back = Behind(*cell, 1)) Measure(*back, *cell, view);
        }
    });
    for (const std::string& problem : Problems) ADD_FAILURE() << problem;
    ASSERT_GT(Pairs, 1000) << "too few figures stood one behind another";
    std::printf("%d pairs; the least rise %.3f, at %s\n", Pairs, Least->first, Least->second.c_str());
}

INSTANTIATE_TEST_SUITE_P(Screens, SlowCrowdedRows, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace
