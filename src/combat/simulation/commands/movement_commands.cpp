/*
 * Fills movement commands with the plain values that playback needs: entity UIDs, end positions,
 * rotations and cell indices. A command gets them in one of two ways: a constructor takes them
 * from an entity and its arguments, or a SetExecutorAndSource override derives them from the cells
 * that an entity holds at the time of the call. The results are snapshots, so an entity that moves
 * afterwards leaves them unchanged until the command is bound again. The overrides return early
 * when they lack an entity, and all but the cell waits also when it has no current cell, which
 * keeps the earlier values.
 */
#include "combat/simulation/commands/movement_commands.h"

#include "combat/effects/ce_modifier_instance.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

// A null source gives UID 0 instead of being dereferenced.
SimulationCommandFace::SimulationCommandFace(const KorvexEntityBase* source, Direction faceDirection)
    : VisualCommand(source ? source->UID : 0), FaceDirection(faceDirection) {}

CESCMovePath::CESCMovePath(const KorvexEntityBase& walker, Engine::Vec2i startDirectionVector, Direction startDirection,
                           Direction endDirection, Engine::Vec2i endDirectionVector, Engine::Vec3 endPosition,
                           std::vector<MovePathPoint> pathPoints)
    : PathPoints(std::move(pathPoints)),
      StartDirection(startDirection),
      EndDirection(endDirection),
      StartRotation(GridUtilities::VectorToQuaternion(startDirectionVector)),
      EndRotation(GridUtilities::VectorToQuaternion(endDirectionVector)),
      EndPosition(endPosition),
      VisualOffset(walker.WorldSpaceCenterOffset()) {
    // Assigned in the body because an inherited member can't appear in the initialiser list.
    CommandExecutorEntityUID = walker.UID;
}

// Registers the settings only. Lifetime and EndPosition are left out, as SetModInstance and
// SetExecutorAndSource compute them for each use.
void CESCForceMove::Describe(Engine::Type<CESCForceMove>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("MoveMode", &CESCForceMove::MoveMode);
    type.Field("Direction", &CESCForceMove::Direction);
    type.Field("MoveSpeed", &CESCForceMove::MoveSpeed);
    type.Field("CellsToMove", &CESCForceMove::CellsToMove);
    type.Field("DoNotWait", &CESCForceMove::DoNotWait);
}

CESCForceMove::CESCForceMove(const KorvexEntityBase& entity) {
    CommandExecutorEntityUID = entity.UID;
}

CESCWaitOnCurrentMoveAnim::CESCWaitOnCurrentMoveAnim(const KorvexEntityBase& entity) {
    CommandExecutorEntityUID = entity.UID;
}

void CESCTeleport::Describe(Engine::Type<CESCTeleport>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("IgnoreRotation", &CESCTeleport::IgnoreRotation);
}

CESCTeleport::CESCTeleport(const KorvexEntityBase& entity, Engine::Vec3 endPosition, Engine::Quat endRotation)
    : EndPosition(endPosition), EndRotation(endRotation) {
    CommandExecutorEntityUID = entity.UID;
}

namespace {

/// The unit grid step from the entity's last cell to its current one; none when it has not moved.
Engine::Vec2i LastStep(const KorvexEntityBase& entity) {
    if (!entity.CurrentCell || !entity.LastCell) return {0, 0};
    return GridUtilities::Normalise(entity.CurrentCell->GridCoordinates() - entity.LastCell->GridCoordinates());
}

void BindCellWait(const KorvexEntityBase* executor, int& targetUID, int& targetCellIndex) {
    if (!executor) return;
    targetUID = executor->UID;
    // Without a current cell the index becomes -1, so no index from an earlier binding lingers
    // beside the new UID.
    targetCellIndex = executor->CurrentCell ? executor->CurrentCell->GridIndex() : -1;
}

}  // namespace

void CESCTeleport::SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase* executor, KorvexEntityBase&,
                                        KorvexEntityBase&) {
    if (!executor || !executor->CurrentCell) return;
    // The cell's own position, without the centre offset that CESCForceMove adds.
    EndPosition = executor->CurrentCell->WorldPosition;
    EndForward = LastStep(*executor);
    // A zero step has no heading to convert, so an entity without a last cell gets the default
    // rotation.
    EndRotation = EndForward == Engine::Vec2i(0, 0) ? Engine::Quat() : GridUtilities::VectorToQuaternion(EndForward);
}

void CESCForceMove::SetModInstance(ModInstance& mod) {
    // The part of the lifetime already used up: an initial 3 with 1 remaining gives 2.
    Lifetime = mod.InitialLifetime - mod.Lifetime();
}

void CESCForceMove::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                                         KorvexEntityBase&) {
    // Any ExecuteOn value other than Default moves the source.
    KorvexEntityBase* moving = ExecuteOn == Execute::Default ? executor : source;
    if (!moving || !moving->CurrentCell) return;
    const KorvexGridCell& cell = *moving->CurrentCell;
    if (MoveMode == ForceMoveMode::SimCell) {
        EndPosition = cell.WorldPosition + moving->WorldSpaceCenterOffset();
    } else if (MoveMode == ForceMoveMode::Direction) {
        const Engine::Vec2i step =
            Direction == ArenaGrid::Direction::PreviousToCurrentCell ? LastStep(*moving) : Engine::Vec2i(0, 1);
        const Engine::Vec3 at = cell.WorldPosition;
        const auto width = static_cast<float>(cell.CellWidth);
        const auto height = static_cast<float>(cell.CellHeight);
        // Grid y runs along world z, while world y stays at the cell's height. The distance counts
        // from the current cell, not the last one: at x 6, with step (1, 0), width 3 and
        // CellsToMove 2, the x is 6 + 2 * 1 * 3 = 12 before the offset. A zero step ends at the
        // current cell.
        EndPosition = Engine::Vec3(at.x + CellsToMove * static_cast<float>(step.x) * width, at.y,
                                   at.z + CellsToMove * static_cast<float>(step.y) * height) +
                      moving->WorldSpaceCenterOffset();
    }
}

void CESCWaitForVisualCellAlignment::SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase* executor,
                                                          KorvexEntityBase&, KorvexEntityBase&) {
    BindCellWait(executor, TargetUID, TargetCellIndex);
}

void CESCWaitForVisualCellExit::SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase* executor, KorvexEntityBase&,
                                                     KorvexEntityBase&) {
    BindCellWait(executor, TargetUID, TargetCellIndex);
}

}  // namespace Korvex::Combat
