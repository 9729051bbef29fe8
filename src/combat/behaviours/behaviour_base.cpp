#include "combat/behaviours/behaviour_base.h"

#include "combat/simulation/entities/combatant.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::Task;

Task<> BehaviourBase::InitialiseAsync(Engine::Ref<Combat::Combatant> combatant) {
    Combatant = std::move(combatant);
    return {};
}

Task<> BehaviourBase::TurnStartAsync(CancellationToken token) {
    return token.IsCancellationRequested() ? Task<>() : StartTurnInternalAsync(token);
}

Task<bool> BehaviourBase::RunActions(CancellationToken token) {
    if (token.IsCancellationRequested() || !Combatant->InSimulation() || Combatant->HasFlag(EntityFlag::Stunned)) {
        co_return false;
    }
    co_return co_await RunActionsInternal(token);
}

Task<> BehaviourBase::TurnEndAsync(CancellationToken token) {
    return token.IsCancellationRequested() ? Task<>() : EndTurnInternalAsync(token);
}

}  // namespace Korvex::Combat
