// A figure as its fall leaves it: lying on the field, where it stays a while before it fades, as the note that says who
// fell stands over the battle. A body lying on a cell within the field lies over the cells beside it, which the checks
// of the field look at already; only on a cell at the field's rim does it reach past them, and there it is looked at,
// lying each of the four ways. Keeps nothing; the figure is put back where it stood.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "combat/hud/touch/drawn_figures.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/commands/animation_states.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/render/camera.h"

namespace Testing {

/// Lays the figure down as its fall leaves it; its animator holds the pose from the next frame on.
inline void LayDown(Korvex::Combat::EntityVisualBase& visual) {
    Engine::Ref(visual.AnimationAccessor)->PlayAnimation(Korvex::Combat::AnimationStates::dead, 0.0f);
}

/// Whether a cell of the field lies at its rim: a neighbour of it is missing or out of play.
inline bool AtTheRim(const Korvex::Combat::KorvexArenaGrid& grid, const Korvex::Combat::KorvexGridCell& cell) {
    for (const Engine::Vec2i& step :
         {Engine::Vec2i(1, 0), Engine::Vec2i(-1, 0), Engine::Vec2i(0, 1), Engine::Vec2i(0, -1)}) {
        const Korvex::Combat::KorvexGridCell* next =
            grid.GetGridCell(cell.Coordinates.x + step.x, cell.Coordinates.y + step.y);
        if (!next || next->InDeadzone()) return true;
    }
    return false;
}

/// Where a body lies drawn on the screen, and on what cell, lying which way.
struct BodyOnScreen {
    std::string Where;
    Engine::Rect Drawn;
};

/// The laid-down figure on each cell at the rim of the field that `holds` one, lying each of the four ways, as the
/// camera sees it now: where its body is drawn.
template <class Holds>
std::vector<BodyOnScreen> LyingAtTheRim(Korvex::Combat::EntityVisualBase& lying,
                                        const Korvex::Combat::KorvexArenaGrid& grid, const Engine::Camera& camera,
                                        Holds&& holds) {
    std::vector<BodyOnScreen> bodies;
    Engine::SceneObject& body = lying.Owner();
    const Engine::Vec3 position = body.Position();
    const Engine::Quat rotation = body.Rotation();
    for (const auto& cell : grid.Cells()) {
        if (!cell || cell->InDeadzone() || !holds(*cell) || !AtTheRim(grid, *cell)) continue;
        body.SetPosition(cell->WorldPosition);
        for (int facing = 0; facing < 4; ++facing) {
            body.SetRotation(glm::angleAxis(glm::radians(90.0f * static_cast<float>(facing)), Engine::Vec3(0, 1, 0)));
            if (const std::optional<Engine::Rect> drawn = Korvex::Combat::DrawnOnScreen(lying, camera))
                bodies.push_back({fmt::format("a body lying on cell {},{} turned {}°", cell->Coordinates.x,
                                              cell->Coordinates.y, 90 * facing),
                                  *drawn});
        }
    }
    body.SetPosition(position);
    body.SetRotation(rotation);
    return bodies;
}

}  // namespace Testing
