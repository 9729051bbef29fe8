#include "combat/visuals/handlers/move_visualisers.h"

#include "combat/visuals/animation/animation_accessor.h"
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

void CESCVMove::SetRootMotion(bool on) {
    if (AnimationAccessor && AnimationAccessor->Animator) AnimationAccessor->Animator->ApplyRootMotion = on;
}

void CESCVMove::Teleport(const CESCTeleport& command) {
    SetRootMotion(false);
    if (AnimationAccessor) AnimationAccessor->CancelMatchTarget();
    Owner().SetPosition(command.EndPosition + MoveOffset);
    if (!command.IgnoreRotation) Owner().SetRotation(command.EndRotation);
    for (const Engine::Ref<CESCVMove>& child : std::vector(ChildMoveVisualisers)) {
        if (child) child->Teleport(command);
    }
    SetRootMotion(true);
}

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

Task<> CESCVMove::SlideAsync(Engine::Vec3 endPosition, float speed, CancellationToken token) {
    SetRootMotion(false);
    while (Owner().Position() != endPosition) {
        if (token.IsCancellationRequested()) break;
        const Engine::Vec3 from = Owner().Position();
        const Engine::Vec3 step = endPosition - from;
        const float left = glm::length(step);
        const float move = Engine::Time().DeltaTime() * speed;
        Owner().SetPosition(move >= left ? endPosition : from + step * (move / left));
        if (Owner().Position() == endPosition) break;
        co_await Engine::NextUpdate();
    }
    // Also when cancelled (a replay during a shove): otherwise this body's turns and walks would no longer move it.
    SetRootMotion(true);
}

}  // namespace Korvex::Combat
