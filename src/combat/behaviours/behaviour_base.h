#pragma once

#include "combat/behaviours/action_budget.h"
#include "engine/async/task.h"

namespace Korvex::Combat {

class Combatant;

/// Steers one combatant through its turns. It is authored as an asset, and each combatant owns a copy.
/// TODO: this is only what the simulation calls; phases, counters and the actions are still to come.
class BehaviourBase : public Engine::Asset {
public:
    virtual Engine::Task<> InitialiseAsync(Engine::Ref<Combat::Combatant> combatant);
    virtual void Unload() { ForceEndTurn(); }

    void RefreshBehaviour() {}
    void ResetBehaviour() {}
    void ForceEndTurn() {}
    void OverwriteActionCost(BehaviourActionCost::ActionCostType, std::shared_ptr<BehaviourActionCost>) {}

    Engine::Task<> TurnStartAsync(Engine::CancellationToken token);
    /// One action. True while more remain.
    Engine::Task<bool> RunActions(Engine::CancellationToken token);
    Engine::Task<> TurnEndAsync(Engine::CancellationToken token);

    virtual void AddStartOfTurnVisualCommands() = 0;
    virtual void AddEndOfTurnVisualCommands() = 0;
    virtual Engine::Task<> CacheBoardStateAsync() = 0;

    Engine::Ref<Combat::Combatant> Combatant;
    std::shared_ptr<BehaviourActionQuota> ActionQuota;
    /// What is left in this turn.
    int MoveActionCount_ = 0;
    int AttackActionCount_ = 0;
    int AbilityActionCount_ = 0;

protected:
    virtual Engine::Task<> StartTurnInternalAsync(Engine::CancellationToken token) = 0;
    virtual Engine::Task<bool> RunActionsInternal(Engine::CancellationToken token) = 0;
    virtual Engine::Task<> EndTurnInternalAsync(Engine::CancellationToken token) = 0;
};

}  // namespace Korvex::Combat
