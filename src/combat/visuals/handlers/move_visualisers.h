// The handlers that make an entity's visual follow where the simulation has already put it: placed at once or slid
// in a line (`CESCVMove`), or walked along a path of cells (`CESCVMovePath`).
#pragma once

#include "combat/visuals/commands/movement_commands.h"
#include "combat/visuals/simulation_command_visualiser_base.h"
#include "engine/async/signals.h"

namespace Engine {
class Spline;
class SplineFollower;
}  // namespace Engine

namespace Korvex::Combat {

class AnimationAccessor;

class CESCVMove : public SimulationCommandVisualiserGenericTwoCommand<CESCTeleport, CESCForceMove> {
public:
    static void Describe(Engine::Type<CESCVMove>& type);

    Engine::Task<> RunVisualisation(std::shared_ptr<CESCTeleport> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCForceMove> command, Engine::CancellationToken token) override;

    /// The slide, with nobody waiting for it.
    void RunForceMoveAsyncVoid(Engine::Vec3 endPosition, float speed, Engine::CancellationToken token);

    Engine::Ref<Combat::AnimationAccessor> AnimationAccessor;
    /// Added to a teleport's end.
    Engine::Vec3 MoveOffset{0.0f};
    /// Parts of one body that repeat each teleport.
    std::vector<Engine::Ref<CESCVMove>> ChildMoveVisualisers;

private:
    void SetRootMotion(bool on);
    void Teleport(const CESCTeleport& command);
    Engine::Task<> SlideAsync(Engine::Vec3 endPosition, float speed, Engine::CancellationToken token);
};

}  // namespace Korvex::Combat
