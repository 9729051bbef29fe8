// KorvexEntityBase: walking, and the commands that show it.
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/entities/tile.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Vec2i;
using Engine::Vec3;
using GridUtilities::VectorToDirection;

namespace {

Vec2i FirstStep(const CellPath& segment) {
    return segment[1]->Coordinates - segment[0]->Coordinates;
}

KorvexGridCell* TeleportBeside(const KorvexGridCell& cell) {
    return cell.Tile && cell.Tile->TeleportEntrance ? cell.Tile->TeleportEntrance->OccupiedCell() : nullptr;
}

}  // namespace

Vec3 KorvexEntityBase::GetNextTilePosition(Vec3 position, Vec2i forward) const {
    return position + (forward.x != 0 ? Vec3(forward.x * GridSystem->CellWidth, 0, 0)
                                      : Vec3(0, 0, forward.y * GridSystem->CellHeight));
}

// Half a cell back against Forward: facing (1, 0) with a CellWidth of 2, (4, 0, 0) becomes (3, 0,
// 0). Forward must therefore be set before the call.
Vec3 KorvexEntityBase::GetTileEdgePosition(Vec3 position) const {
    return position - GetNextTilePosition({}, Forward) * 0.5f;
}

Engine::Task<> KorvexEntityBase::MovePathAsync(const CellPath& originalPath, const KorvexGridCell* endTarget) {
    // The simulation walks the path here, before a command is queued, so the entity already stands
    // where the walk ended when the pieces are turned into commands.
    const std::vector<CellPath> segments = Walk(originalPath);
    for (const CellPath& segment : segments) {
        // A piece of one cell holds no step, and FirstStep reads the second cell.
        if (segment.size() < 2) continue;
        if (&segment != &segments.front()) {
            // With Forward already along the first step, QueueWalk finds no turn to make at the
            // start of this piece.
            Forward = FirstStep(segment);
            SimulationCommandSystem->AddCommand(
                CESCTeleport(*this, segment[0]->WorldPosition, GridUtilities::VectorToQuaternion(Forward)),
                CEVisualCommandSet::NextID(), false);
        }
        QueueWalk(segment, &segment == &segments.back() ? endTarget : nullptr);
    }
    return {};
}

/// Gives the walk as it is to be seen: from the start cell, in pieces that end and begin on teleport tiles.
std::vector<CellPath> KorvexEntityBase::Walk(const CellPath& path) {
    std::vector<CellPath> segments{{CurrentCell}};
    // Walks a copy, so events raised on the way cannot change the list under the loop.
    for (const Ref<KorvexGridCell>& cell : CellPath(path)) {
        if (!cell) return {};
        const KorvexGridCell& previous = *segments.back().back();
        if (!GridUtilities::AdjacentTo(previous, *cell) && TeleportBeside(previous) && TeleportBeside(*cell)) {
            // A jump from A, beside teleport S, to B, beside teleport T, ends one piece with A, S
            // and begins the next with T, B.
            segments.back().emplace_back(TeleportBeside(previous));
            segments.push_back({TeleportBeside(*cell)});
        }
        segments.back().push_back(cell);

        // The order matters: VacateGridCell reads the old position and OccupyGridCell the new one,
        // so the move goes between them.
        VacateGridCell(cell.Get(), true);
        Owner().SetPosition(cell->WorldPosition);
        OccupyGridCell(true);
        // Entering a cell can put the entity out of the simulation. The cell it reached stays in
        // the walk, and the rest of the path is dropped.
        if (!InSimulation()) break;
    }
    return segments;
}

void KorvexEntityBase::QueueWalk(const CellPath& segment, const KorvexGridCell* endTarget) {
    // Taken against the old facing, before the loop turns Forward.
    const Direction startDirection = VectorToDirection(FirstStep(segment), Forward);
    std::vector<CESCMovePath::MovePathPoint> points;
    for (size_t index = 1; index < segment.size(); ++index) {
        const KorvexGridCell& from = *segment[index - 1];
        const KorvexGridCell& to = *segment[index];
        // Set before the point is made, since GetTileEdgePosition steps back along Forward to the
        // edge shared by the two cells.
        Forward = to.Coordinates - from.Coordinates;
        points.push_back(
            {GetTileEdgePosition(to.WorldPosition), Engine::Normalized(to.WorldPosition - from.WorldPosition)});
    }

    Direction endDirection = Direction::Up;
    if (const Vec2i facing = GridUtilities::GetNormalisedGridDirectionToGridCell(this, endTarget); facing != Vec2i()) {
        // The last turn is relative to the last step, so Forward changes after it is measured.
        endDirection = VectorToDirection(facing, Forward);
        Forward = facing;
    }
    SimulationCommandSystem->AddCommand(CESCMovePath(*this, FirstStep(segment), startDirection, endDirection, Forward,
                                                     segment.back()->WorldPosition, std::move(points)),
                                        CEVisualCommandSet::NextID(), false);
}

void KorvexEntityBase::MoveOffGridPath(const std::vector<Ref<Engine::SceneObject>>& path) {
    Vec2i startVector = Forward;
    Direction startDirection = Direction::Up;
    std::vector<CESCMovePath::MovePathPoint> points;
    for (const Ref<Engine::SceneObject>& point : path) {
        if (!point) return;
        const Vec3 position = point->Position();
        const Vec3 heading = Engine::Normalized(position - Owner().Position());
        const Vec2i forwardBefore = std::exchange(Forward, GridUtilities::ToVector2Int(point->Forward()));
        if (points.empty()) {
            startVector = Forward;
            startDirection = VectorToDirection(Forward, forwardBefore);
            // One cell ahead and half a cell back puts the first point half a cell in front: with
            // x at 0, facing (1, 0) and a CellWidth of 2, it is 2 - 1 = 1. Later points lie half a
            // cell behind their position.
            points.push_back({GetTileEdgePosition(GetNextTilePosition(position, Forward)), -heading});
        } else {
            points.push_back({GetTileEdgePosition(position), heading});
        }
        Owner().SetPosition(position);
        if (!InSimulation()) break;
    }
    if (points.empty()) return;
    SimulationCommandSystem->AddCommand(
        CESCMovePath(*this, startVector, startDirection, Direction::Up, Forward, Owner().Position(), std::move(points)),
        Combat::SimulationCommandSystem::SharedSetUID, false);
}

}  // namespace Korvex::Combat
