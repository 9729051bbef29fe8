/*
 * Finds fighters whose drawn boxes on the screen are overlapped by another fighter's in the same
 * column of the grid. One pass over both sides gathers the boxes and a second compares them in
 * pairs. The fixture's `Look` lets the battle run on a little, then adds what is found at that
 * moment to `Found_`, which gathers over several calls.
 */
#include "support/figures_in_columns.h"

#include <fmt/format.h>

#include "app/game.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace Testing {

using namespace Korvex::Combat;

// Needs a simulator whose visualiser is a `CombatVisualiser` with its camera in place. An empty
// result means that no box overlaps another in its column.
std::vector<std::string> FiguresHalfHidden(const CombatSimulator& simulator) {
    const auto* view = simulator.CombatVisualiser.As<CombatVisualiser>();
    const Engine::Camera& camera = *Engine::Ref(Engine::Ref(view->CombatCamera)->CombatCameraComponent);
    struct Seen {
        const Combatant* Figure;
        Engine::Vec2i Cell;
        Engine::Rect Box;
    };
    std::vector<Seen> seen;
    for (const auto* side : {&simulator.Players, &simulator.Enemies}) {
        for (const auto& figure : *side) {
            if (!figure || !figure->InSimulation() || !figure->VisualEntity || !figure->OccupiedCell()) continue;
            const auto box = DrawnOnScreen(*figure->VisualEntity.As<EntityVisualBase>(), camera);
            if (box) seen.push_back({figure.Get(), figure->OccupiedCell()->Coordinates, *box});
        }
    }
    std::vector<std::string> covered;
    for (const Seen& behind : seen) {
        for (const Seen& before : seen) {
            // The figure before has the same x and a smaller y: one at 3,4 can cover one at 3,5,
            // not the reverse. The strict comparison also keeps a figure from being paired with
            // itself.
            if (before.Cell.x != behind.Cell.x || before.Cell.y >= behind.Cell.y) continue;
            const Engine::Vec2 low = glm::max(before.Box.Min, behind.Box.Min);
            const Engine::Vec2 high = glm::min(before.Box.Max(), behind.Box.Max());
            // Each side is held at 0 before multiplying; otherwise boxes apart on both axes, by -2
            // and -3, would seem to share 6. Boxes that merely touch share 0 and don't count.
            const float shared = std::max(high.x - low.x, 0.0f) * std::max(high.y - low.y, 0.0f);
            if (shared > 0) {
                covered.push_back(fmt::format("{} at {},{} behind {} at {},{}", behind.Figure->Owner().Name(),
                                              behind.Cell.x, behind.Cell.y, before.Figure->Owner().Name(),
                                              before.Cell.x, before.Cell.y));
                // One line for each covered figure is enough, naming the first found before it,
                // not the nearest.
                break;
            }
        }
    }
    return covered;
}

FiguresApartFixture::FiguresApartFixture() {
    Options.FirstScene = Korvex::GameOptions().FirstScene;
    Options.Application.Size = GetParam();
}

// Looked up anew on each call, and throws when no battle is there, so that a test fails with a
// reason.
CombatSimulator& FiguresApartFixture::Simulator() {
    auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
    if (!simulator) throw std::runtime_error("no battle loaded");
    return *simulator;
}

void FiguresApartFixture::Look(const std::string& moment) {
    Play("wait 2");
    for (const std::string& line : FiguresHalfHidden(Simulator())) Found_.push_back(moment + ": " + line);
}

}  // namespace Testing
