// The handlers that make an entity's visual follow where the simulation has already put it: placed at once or slid
// in a line (`CESCVMove`), or walked along a path of cells (`CESCVMovePath`).
#pragma once

#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "engine/animation/state_behaviour.h"
#include "engine/async/signals.h"

namespace Engine {
class Spline;
class SplineFollower;
}  // namespace Engine

namespace Korvex::Combat {

class AnimationAccessor;
class EntityVisualBase;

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

/// A walk has three phases: a start clip turns the body onto the path and steps onto it, a follower carries it along
/// a curve through the cells, and an end clip stops it on the last cell facing the last way. The animator's state
/// callbacks tell when the start and end clips begin and end.
class CESCVMovePath
    : public SimulationCommandVisualiserGenericThreeCommand<CESCMovePath, CESCWaitForVisualCellAlignment,
                                                            CESCWaitForVisualCellExit> {
public:
    static void Describe(Engine::Type<CESCVMovePath>& type);

    ENGINE_NESTED_ENUM(MovementDirections, moveForward, moveReverse, moveLeft, moveRight);

    Engine::Task<> RunVisualisation(std::shared_ptr<CESCMovePath> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForVisualCellAlignment> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForVisualCellExit> command,
                                    Engine::CancellationToken token) override;

    Engine::Task<> StartMovement(std::shared_ptr<CESCMovePath> command, Engine::CancellationToken token);
    Engine::Task<> FollowPath(Engine::CancellationToken token);
    Engine::Task<> EndMovement(std::shared_ptr<CESCMovePath> command, Engine::CancellationToken token);
    void GenerateSpline(const CESCMovePath& command);
    void MatchTarget(Engine::Vec3 position, Engine::Quat rotation);
    void MoveStartBegin();
    void MoveEndBegin();
    void HandleSplineEndReached(float distance);
    void CheckForDeathAsyncVoid(Engine::CancellationToken token);
    /// Stops the walk at once.
    void ForceReset();

    Engine::Ref<Combat::AnimationAccessor> AnimationAccessor;
    Engine::Ref<Engine::Spline> Spline;
    Engine::Ref<Engine::SplineFollower> Follower;
    Engine::AsyncAutoResetEventQueue MoveStarEndtWaitHandle;
    Engine::AsyncAutoResetEventQueue MoveEndWaitHandle;
    std::optional<Engine::CancellationSource> SplineEndCancellationToken;
    Engine::AsyncAutoResetEventQueue SplineEndWaitHandle;
    Engine::Vec3 PathStartMatchPosition{0.0f};
    Engine::Vec3 PathEndMatchPosition{0.0f};
    Engine::Quat PathStartMatchRotation;
    Engine::Quat PathEndMatchRotation;
    bool InMotion = false;

private:
    void OnStart() override;
    void OnDestroy() override;
    Engine::Animator* Animator() const;
    bool IsOutOfCombat() const;
    bool IsDying() const;
    /// How far apart a cell wait looks along the way a body went in one frame.
    static constexpr float CellSampleSpacing = 0.25f;

    /// The cell under a point, or -1 when none.
    int VisualCellIndex(Engine::Vec3 foot) const;
    template <class Done>
    Engine::Task<> WaitForCellAsync(int targetUID, Done done, Engine::CancellationToken token);
};

/// On the start states of a walk.
class MovementStartInstruction : public Engine::StateBehaviour {
public:
    static void Describe(Engine::Type<MovementStartInstruction>& type);

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;

    Engine::Ref<CESCVMovePath> MovePathVisualiser;
};

/// On the end states of a walk.
class MovementEndInstruction : public Engine::StateBehaviour {
public:
    static void Describe(Engine::Type<MovementEndInstruction>& type);

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;

    Engine::Ref<CESCVMovePath> MovePathVisualiser;
};

}  // namespace Korvex::Combat
