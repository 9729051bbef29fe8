#include "combat/visuals/commands/movement_commands.h"

#include "combat/simulation/entities/korvex_entity_base.h"

namespace Korvex::Combat {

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

CESCTeleport::CESCTeleport(const KorvexEntityBase& entity, Engine::Vec3 endPosition, Engine::Quat endRotation)
    : EndPosition(endPosition), EndRotation(endRotation) {
    CommandExecutorEntityUID = entity.UID;
}

}  // namespace Korvex::Combat
