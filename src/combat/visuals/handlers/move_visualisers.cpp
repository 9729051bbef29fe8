/*
 * Moves an entity's visual by a jump, a slide of one step per frame, or an animated walk. The walk
 * stores its start and end poses, lays a curve and then runs its start, follow and end phases in
 * turn, each suspended on a wait handle of its own. Those handles are set from outside the waiting
 * coroutine: by the animator's state callbacks, by the follower reaching the end of the curve, or
 * by a check that looks for death each frame. `InMotion` ties these together and must be true
 * before the first phase begins. Two further commands only watch a target's visual until it
 * reaches or leaves a cell.
 */
#include "combat/visuals/handlers/move_visualisers.h"

#include <cmath>
#include <optional>

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/animation/spline.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::Task;

void CESCVMove::Describe(Engine::Type<CESCVMove>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("AnimationAccessor", &CESCVMove::AnimationAccessor);
    type.Field("MoveOffset", &CESCVMove::MoveOffset);
    type.Field("ChildMoveVisualisers", &CESCVMove::ChildMoveVisualisers);
}

// Does nothing for a body without an animator, so callers need not check for one.
void CESCVMove::SetRootMotion(bool on) {
    if (AnimationAccessor && AnimationAccessor->Animator) AnimationAccessor->Animator->ApplyRootMotion = on;
}

// Root motion and any pending match are stopped before the body is placed; either could otherwise
// pull it away from its new position. With an end of (4, 0, 2) and an offset of (0, 1, 0) it lands
// on (4, 1, 2).
void CESCVMove::Teleport(const CESCTeleport& command) {
    SetRootMotion(false);
    if (AnimationAccessor) AnimationAccessor->CancelMatchTarget();
    Owner().SetPosition(command.EndPosition + MoveOffset);
    if (!command.IgnoreRotation) Owner().SetRotation(command.EndRotation);
    // Goes over a copy, so a change to the list during the loop cannot invalidate it. Each child
    // adds its own offset to the same end and then places its own children, so the links must not
    // form a ring.
    for (const Engine::Ref<CESCVMove>& child : std::vector(ChildMoveVisualisers)) {
        if (child) child->Teleport(command);
    }
    SetRootMotion(true);
}

// The body is already in place when this returns; there is nothing to wait for or to cancel.
Task<> CESCVMove::RunVisualisation(std::shared_ptr<CESCTeleport> command, CancellationToken) {
    Teleport(*command);
    return {};
}

Task<> CESCVMove::RunVisualisation(std::shared_ptr<CESCForceMove> command, CancellationToken token) {
    if (Owner().Position() == command->EndPosition) co_return;
    if (command->DoNotWait) {
        RunForceMoveAsyncVoid(command->EndPosition, command->MoveSpeed, token);
        co_return;
    }
    co_await SlideAsync(command->EndPosition, command->MoveSpeed, token);
}

void CESCVMove::RunForceMoveAsyncVoid(Engine::Vec3 endPosition, float speed, CancellationToken token) {
    static_cast<void>(SlideAsync(endPosition, speed, std::move(token)));
}

// Measures the rest of the way afresh each frame, so a body displaced by something else still
// heads for the end. The speed must be above zero: at zero the loop runs until it is cancelled.
Task<> CESCVMove::SlideAsync(Engine::Vec3 endPosition, float speed, CancellationToken token) {
    SetRootMotion(false);
    while (Owner().Position() != endPosition) {
        if (token.IsCancellationRequested()) break;
        const Engine::Vec3 from = Owner().Position();
        const Engine::Vec3 step = endPosition - from;
        const float left = glm::length(step);
        const float move = Engine::Time().DeltaTime() * speed;
        // With 2 units left, a frame of 0.02 s at speed 5 covers 0.1, a twentieth of the way. The
        // last step lands exactly on the end, which the loop's exact comparison needs.
        Owner().SetPosition(move >= left ? endPosition : from + step * (move / left));
        co_await Engine::NextUpdate();
    }
    // Also when cancelled (a replay during a shove): otherwise this body's turns and walks would no longer move it.
    SetRootMotion(true);
}

// Registers what a walker is set up with. The wait handles, match poses and `InMotion` belong to a
// running walk and stay out.
void CESCVMovePath::Describe(Engine::Type<CESCVMovePath>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("AnimationAccessor", &CESCVMovePath::AnimationAccessor);
    type.Field("Spline", &CESCVMovePath::Spline);
    type.Field("Follower", &CESCVMovePath::Follower);
}

Engine::Animator* CESCVMovePath::Animator() const {
    return AnimationAccessor ? AnimationAccessor->Animator.Get() : nullptr;
}

// Without an owning visual this and `IsDying` answer false, so such a walk is not broken off on
// their account.
bool CESCVMovePath::IsOutOfCombat() const {
    return OwningVisualEntity && OwningVisualEntity->HasFlag(EntityVisualFlag::OutOfCombat);
}

bool CESCVMovePath::IsDying() const {
    return OwningVisualEntity && OwningVisualEntity->HasFlag(EntityVisualFlag::DeathAnimPlaying);
}

void CESCVMovePath::OnStart() {
    // Subscribed under `this` so that `OnDestroy` can remove it; the lambda holds a bare pointer
    // that must not be called after the component is gone.
    if (Follower) Follower->EndReached.Subscribe(this, std::function<void()>([this] { HandleSplineEndReached(0.0f); }));
    // The curve is laid in the world; it must not ride along with the body that follows it.
    if (Spline) Spline->Owner().SetParent(nullptr, Engine::Keep::WorldPose);
}

void CESCVMovePath::OnDestroy() {
    if (Follower) Follower->EndReached.UnsubscribeAll(this);
}

Task<> CESCVMovePath::RunVisualisation(std::shared_ptr<CESCMovePath> command, CancellationToken token) {
    // The first point is read below, which an empty path does not have.
    if (command->PathPoints.empty()) co_return;
    Engine::Animator* animator = Animator();
    if (animator && !animator->IsInitialized()) animator->Rebind();
    // Kept in fields because `MoveStartBegin` and `MoveEndBegin` are called from the animator's
    // states, without the command. They must be set before `StartMovement` fires the trigger that
    // leads there.
    PathStartMatchPosition = command->PathPoints.front().WorldPosition + command->VisualOffset;
    PathEndMatchPosition = command->EndPosition + command->VisualOffset;
    PathStartMatchRotation = command->StartRotation;
    PathEndMatchRotation = command->EndRotation;
    GenerateSpline(*command);
    // A body that is already dying would never leave its start state: its death check would come too early.
    if (token.IsCancellationRequested() || IsDying()) co_return;

    // Set before the death check starts, as its loop runs only while this holds, and before the
    // start clip, as `MatchTarget` ignores calls without it.
    InMotion = true;
    CheckForDeathAsyncVoid(token);
    co_await StartMovement(command, token);
    // A body that died on the way stops where it is as well: its death has taken over the animator.
    if (token.IsCancellationRequested() || IsOutOfCombat() || IsDying()) co_return ForceReset();
    // A path of one point has no curve, so it goes from the start clip straight to the end clip.
    if (command->PathPoints.size() >= 2) co_await FollowPath(token);
    if (token.IsCancellationRequested() || IsOutOfCombat() || IsDying()) co_return ForceReset();
    co_await EndMovement(command, token);
    InMotion = false;
}

// Clears the last walk's curve first, and leaves it empty for a single point.
void CESCVMovePath::GenerateSpline(const CESCMovePath& command) {
    if (!Spline) return;
    Spline->Clear();
    if (command.PathPoints.size() == 1) return;
    for (const CESCMovePath::MovePathPoint& point : command.PathPoints) {
        Spline->Add({.Position = point.WorldPosition + command.VisualOffset,
                     .InHandle = Engine::Vec3(0.0f),
                     .OutHandle = point.WorldDirection});
    }
    Spline->Flatten();
}

Task<> CESCVMovePath::StartMovement(std::shared_ptr<CESCMovePath> command, CancellationToken token) {
    if (Engine::Animator* animator = Animator()) {
        animator->SetBool("isMoving", true);
        // The enumerator's name is itself the trigger's name, so renaming one changes what the
        // animator is sent, and the names must agree with the list in `ForceReset`. Numbers
        // outside the range are clamped: 7 becomes 3, `moveRight`.
        const int direction = std::clamp(static_cast<int>(command->StartDirection), 0, 3);
        animator->SetTrigger(Engine::EnumName(static_cast<MovementDirections>(direction)));
    }
    // Released by `MovementStartInstruction::OnStateExit`, or by the death check.
    co_await MoveStarEndtWaitHandle.WaitAsync(token);
}

Task<> CESCVMovePath::FollowPath(CancellationToken token) {
    if (!Follower || !Spline) co_return;
    // Takes the animator's own pace; without an animator the follower keeps the speed it has.
    if (Engine::Animator* animator = Animator()) Follower->Speed = animator->GetFloat("Speed");
    // A fresh source for each walk, since a cancelled one stays cancelled.
    SplineEndCancellationToken.emplace();
    Follower->Path = Spline;
    Follower->SetEnabled(true);
    Follower->Play();
    co_await SplineEndWaitHandle.WaitAsync(token);
    // After a cancellation the follower is left to `ForceReset`, which the caller runs next.
    if (!token.IsCancellationRequested()) Follower->SetEnabled(false);
}

Task<> CESCVMovePath::EndMovement(std::shared_ptr<CESCMovePath> command, CancellationToken token) {
    Engine::Animator* animator = Animator();
    // With `isMoving` already off there is no walk for the animator to end, and the wait below
    // might never be released.
    if (!animator || !animator->GetBool("isMoving")) co_return;
    switch (command->EndDirection) {
        case ArenaGrid::Direction::Down:
            animator->SetTrigger("faceReverse");
            break;
        case ArenaGrid::Direction::Left:
            animator->SetTrigger("faceLeft");
            break;
        case ArenaGrid::Direction::Right:
            animator->SetTrigger("faceRight");
            break;
        // Any other direction needs no turn, so the body stops facing as it walked.
        default:
            break;
    }
    animator->SetBool("isMoving", false);
    MatchTarget(command->EndPosition, command->EndRotation);
    co_await MoveEndWaitHandle.WaitAsync(token);
}

// Ignored outside a walk and while layer 0 is blending between states. A match still under way is
// broken off first, so that the new target replaces it.
void CESCVMovePath::MatchTarget(Engine::Vec3 position, Engine::Quat rotation) {
    Engine::Animator* animator = Animator();
    if (!InMotion || !animator || animator->IsInTransition(0)) return;
    animator->InterruptMatchTarget();
    animator->MatchTarget(position, rotation);
}

void CESCVMovePath::MoveStartBegin() {
    MatchTarget(PathStartMatchPosition, PathStartMatchRotation);
    if (Engine::Animator* animator = Animator()) animator->SetTrigger("moveForward");
}

void CESCVMovePath::MoveEndBegin() {
    MatchTarget(PathEndMatchPosition, PathEndMatchRotation);
}

// Called by the follower's event and by `ForceReset`; the distance is not used. The source is
// still empty if no curve has been followed yet.
void CESCVMovePath::HandleSplineEndReached(float) {
    SplineEndWaitHandle.Set();
    if (SplineEndCancellationToken) SplineEndCancellationToken->Cancel();
}

void CESCVMovePath::CheckForDeathAsyncVoid(CancellationToken token) {
    // The component and token are parameters, not captures: the lambda object is destroyed at the
    // end of this statement, while parameters live on in the coroutine's frame.
    [](Engine::Ref<CESCVMovePath> self, CancellationToken token) -> Task<> {
        while (self && self->InMotion && !token.IsCancellationRequested()) {
            if (self->IsDying()) {
                // All three handles are set because the check does not know which phase is
                // waiting. The walk then wakes, sees the death and resets itself.
                self->InMotion = false;
                self->MoveStarEndtWaitHandle.Set();
                self->SplineEndWaitHandle.Set();
                self->MoveEndWaitHandle.Set();
                co_return;
            }
            co_await Engine::NextUpdate();
        }
    }(this, std::move(token))
                                                                        .Forget();
}

void CESCVMovePath::ForceReset() {
    Engine::Animator* animator = Animator();
    if (animator) animator->SetBool("isMoving", false);
    if (Follower) Follower->SetEnabled(false);
    // Frees a `FollowPath` that may still be waiting.
    HandleSplineEndReached(0.0f);
    InMotion = false;
    if (!animator) return;
    // A trigger stays set until a transition uses it, so one left over from this walk could fire a
    // turn in the next.
    for (const char* trigger :
         {"moveForward", "moveLeft", "moveRight", "moveReverse", "faceReverse", "faceLeft", "faceRight"}) {
        animator->ResetTrigger(trigger);
    }
}

// Also gives -1 when there is no simulator or grid, not just for a point off the grid.
int CESCVMovePath::VisualCellIndex(Engine::Vec3 foot) const {
    if (!CombatSimulatorComponent || !CombatSimulatorComponent->GridSystem) return -1;
    const KorvexGridCell* cell = CombatSimulatorComponent->GridSystem->GetGridCell(foot);
    return cell ? cell->GridIndex() : -1;
}

template <class Done>
Task<> CESCVMovePath::WaitForCellAsync(int targetUID, Done done, CancellationToken token) {
    const Engine::Ref<EntityVisualBase> target =
        CombatVisualiser ? CombatVisualiser->GetEntityVisual(targetUID) : nullptr;
    // Empty for the first look, which then tests only the spot where the target stands.
    std::optional<Engine::Vec3> before;
    while (target) {
        Engine::Vec3 foot = target->Owner().Position();
        // Takes off the offset of the entity's centre, to look up the cell from its foot.
        if (target->SimulationEntity) foot -= target->SimulationEntity->WorldSpaceCenterOffset();
        // A long frame can carry a walker over a whole cell: every cell it passed since the last look counts.
        const Engine::Vec3 from = before.value_or(foot);
        // A move of 0.6 at a spacing of 0.25 gives 2.4, rounded up to 3 looks: at one third, two
        // thirds and the end. The starting point was covered by the previous frame.
        const int samples = std::max(1, static_cast<int>(std::ceil(glm::distance(from, foot) / CellSampleSpacing)));
        for (int sample = 1; sample <= samples; ++sample) {
            const int cell = VisualCellIndex(glm::mix(from, foot, static_cast<float>(sample) / samples));
            // Having no cell ends the wait too, so a target off the grid cannot hold it up.
            if (cell == -1 || done(cell)) co_return;
        }
        if (token.IsCancellationRequested() || target->HasFlag(EntityVisualFlag::DeathAnimPlaying)) co_return;
        before = foot;
        co_await Engine::NextUpdate();
    }
}

Task<> CESCVMovePath::RunVisualisation(std::shared_ptr<CESCWaitForVisualCellAlignment> command,
                                       CancellationToken token) {
    // Copied out of the command, so the returned task does not depend on it.
    const int wanted = command->TargetCellIndex;
    return WaitForCellAsync(command->TargetUID, [wanted](int cell) { return cell == wanted; }, std::move(token));
}

Task<> CESCVMovePath::RunVisualisation(std::shared_ptr<CESCWaitForVisualCellExit> command, CancellationToken token) {
    const int left = command->TargetCellIndex;
    // Done at the first sample in another cell, at once if the target is not in this one to begin
    // with.
    return WaitForCellAsync(command->TargetUID, [left](int cell) { return cell != left; }, std::move(token));
}

namespace {

// Searches the animator's parents once and remembers the result. While none is found it gives
// null, which the callbacks skip, and searches again next time.
template <class Instruction>
CESCVMovePath* FindWalker(Instruction& instruction, Engine::Animator& animator) {
    if (!instruction.MovePathVisualiser) {
        instruction.MovePathVisualiser = animator.Owner().template GetComponentInParent<CESCVMovePath>();
    }
    return instruction.MovePathVisualiser.Get();
}

}  // namespace

// Registers nothing: the walker is looked up at run time.
void MovementStartInstruction::Describe(Engine::Type<MovementStartInstruction>&) {}

void MovementStartInstruction::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    if (CESCVMovePath* walker = FindWalker(*this, animator)) walker->MoveStartBegin();
}

// Lets `StartMovement` go on to the curve.
void MovementStartInstruction::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    if (CESCVMovePath* walker = FindWalker(*this, animator)) walker->MoveStarEndtWaitHandle.Set();
}

void MovementEndInstruction::Describe(Engine::Type<MovementEndInstruction>&) {}

void MovementEndInstruction::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    if (CESCVMovePath* walker = FindWalker(*this, animator)) walker->MoveEndBegin();
}

// Lets `EndMovement` finish, and the walk's command with it.
void MovementEndInstruction::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    if (CESCVMovePath* walker = FindWalker(*this, animator)) walker->MoveEndWaitHandle.Set();
}

}  // namespace Korvex::Combat
