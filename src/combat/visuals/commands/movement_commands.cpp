/*
 * Builds movement commands from simulation entities. The constructors store the mover's UID as the
 * executor and take the path or end pose from the caller, so the movement is decided before the
 * command is made. A forced move also registers its settings as authored fields.
 */
#include "combat/visuals/commands/movement_commands.h"

#include "combat/simulation/entities/korvex_entity_base.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

// A null source gives UID 0 rather than a failure.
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
    CommandExecutorEntityUID = walker.UID;
}

void CESCForceMove::Describe(Engine::Type<CESCForceMove>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("MoveMode", &CESCForceMove::MoveMode);
    type.Field("Direction", &CESCForceMove::Direction);
    type.Field("MoveSpeed", &CESCForceMove::MoveSpeed);
    type.Field("CellsToMove", &CESCForceMove::CellsToMove);
    type.Field("DoNotWait", &CESCForceMove::DoNotWait);
}

// Only the executor is set here; mode, direction, speed and distance are not derived from the
// entity.
CESCForceMove::CESCForceMove(const KorvexEntityBase& entity) {
    CommandExecutorEntityUID = entity.UID;
}

CESCTeleport::CESCTeleport(const KorvexEntityBase& entity, Engine::Vec3 endPosition, Engine::Quat endRotation)
    : EndPosition(endPosition), EndRotation(endRotation) {
    CommandExecutorEntityUID = entity.UID;
}

}  // namespace Korvex::Combat
