// Steers one combatant through its turns. A behaviour is authored as an asset and every combatant works on its own
// copy, made as it loads; the copy belongs to the combatant's entity and is unloaded with it.
//
// The battle driver only calls it at fixed moments: refresh before the turn, turn start, one action step at a time
// while the behaviour says more remain, turn end, and the board analysis between steps. The behaviour decides, and acts
// through the five actions below, each of which runs one effect phase and charges the current phase's cost.
#pragma once

#include "combat/behaviours/behaviour_phase.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "engine/async/signals.h"

namespace Korvex::Combat {

class Combatant;
class CombatGlobals;
class CombatSimulator;
class CombatUIInputSystem;
class ICombatInput;
class KorvexCEHealth;
class KorvexCEMover;
class KorvexCESystem;
class SimulationCommandSystem;

class BehaviourBase : public Engine::Asset {
public:
    /// What the ability is aimed at to affect an entity, and the walk that it needs first, if any.
    struct AbilityReachablePickable {
        std::shared_ptr<EntityPathPair> PathPair;
        Engine::Ref<KorvexEntityBase> Pickable;
    };

    static void Describe(Engine::Type<BehaviourBase>& type);
    BehaviourBase();

    virtual Engine::Task<> InitialiseAsync(Engine::Ref<Combat::Combatant> combatant);
    virtual void Unload();

    virtual void AddStartOfTurnVisualCommands() = 0;
    virtual void AddEndOfTurnVisualCommands() = 0;
    /// Fills the board caches; it may take several frames.
    virtual Engine::Task<> CacheBoardStateAsync() = 0;

    Engine::Task<> TurnStartAsync(Engine::CancellationToken token);
    /// One action step. True while more remain.
    Engine::Task<bool> RunActions(Engine::CancellationToken token);
    Engine::Task<> TurnEndAsync(Engine::CancellationToken token);

    /// Chooses the phase and refills the counters from its quota.
    void RefreshBehaviour();
    /// For a retry of the battle.
    virtual void ResetBehaviour() { CurrentPhase = nullptr; }
    /// Replaces one kind of cost in every phase, from the next action on.
    void OverwriteActionCost(BehaviourActionCost::ActionCostType actionCostType,
                             std::shared_ptr<BehaviourActionCost> actionCost);
    void ForceEndTurn() { ForceClearActions(); }

    // The actions: the one way in which anything acts for the combatant, whether its own decisions, the player's
    // input, a tutorial script or a test. Each silently does nothing when it cannot act, and then charges nothing;
    // none checks range, so choosing a valid target is the caller's task.
    Engine::Task<> MoveAsync(CellPath path, Engine::Ref<KorvexGridCell> endTarget);
    Engine::Task<> AttackAsync(Engine::Ref<KorvexEntityBase> target);
    /// Picks that entity for the ability, then uses it.
    Engine::Task<> AbilityAsync(Engine::Ref<KorvexEntityBase> pickable);
    Engine::Task<> InteractAsync(Engine::Ref<KorvexEntityBase> target);
    Engine::Task<> EndTurnAsync();

    Combat::Combatant* Combatant() const { return Combatant_.Get(); }
    KorvexEntityBase* ReachableTileClosestToEnemy() const { return ReachableTileClosestToEnemy_.Get(); }
    KorvexEntityBase* ReachableTileClosestToAlly() const { return ReachableTileClosestToAlly_.Get(); }
    BehaviourPhase* Phase() const { return CurrentPhase; }

    std::shared_ptr<Combat::CombatGlobals> CombatGlobals;
    std::shared_ptr<Combat::KorvexCESystem> KorvexCESystem;
    std::shared_ptr<Combat::SimulationCommandSystem> SimulationCommandSystem;
    AssetReferenceSimulationCommandSystem AssetReferenceSimulationCommandSystem;
    std::shared_ptr<Combat::KorvexCESystem> CESystem;
    std::shared_ptr<KorvexArenaGrid> GridSystem;
    /// Never read: the counters refill from the phase.
    std::shared_ptr<BehaviourActionQuota> ActionQuota;
    /// Never charged: the actions charge the phase's costs.
    std::shared_ptr<BehaviourActionCost> MoveActionCost;
    std::shared_ptr<BehaviourActionCost> AttackActionCost;
    std::shared_ptr<BehaviourActionCost> AbilityActionCost;
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;

    /// What is left of this turn. Nothing clamps them, and below 1 is exhausted.
    int MoveActionCount_ = 0;
    /// Shoves are paid from it too.
    int AttackActionCount_ = 0;
    int AbilityActionCount_ = 0;
    /// While one is left, ending the turn lets the end-turn ability fire.
    int EndActionCount_ = 0;

    /// In priority order: the first whose condition passes is current.
    std::vector<BehaviourPhase> Phases;

    // The board as the last analysis saw it; the standard AI fills it.
    EntityPathMap ReachableTiles;
    /// Opponents and attackable props, with the way into range.
    EntityPathMap ReachableEnemies;
    /// What can be shoved, from here or from a reachable tile.
    EntityPathMap ReachableProps;
    std::vector<Engine::Ref<KorvexEntityBase>> AttackablePropsWithNeighbouringOpponents;
    Engine::OrderedMap<Engine::Ref<KorvexEntityBase>, AbilityReachablePickable> ReachableAbilityPickablesByTarget;

protected:
    /// Zeroes the four counters and releases whoever waits for input.
    void ForceClearActions();
    /// A cost of -1 empties its counter; any other value is subtracted.
    void HandleCost(const BehaviourActionCost* cost);

    virtual Engine::Task<> StartTurnInternalAsync(Engine::CancellationToken token) = 0;
    virtual Engine::Task<bool> RunActionsInternal(Engine::CancellationToken token) = 0;
    virtual Engine::Task<> EndTurnInternalAsync(Engine::CancellationToken token) = 0;
    virtual Engine::Task<bool> MakeActionDecision() = 0;
    /// The part of the way that a move walks, before the mover cuts it to what this turn's movement pays for; the
    /// whole way unless a derived behaviour stops it short. `endTarget` is what the walker faces at the end, if
    /// anything: a move made to act on it there.
    virtual CellPath WalkOf(CellPath path, const KorvexGridCell* /*endTarget*/) const { return path; }

    bool HasActionsLeft() const {
        return MoveActionCount_ > 0 || AbilityActionCount_ > 0 || AttackActionCount_ > 0 || EndActionCount_ > 0;
    }

    BehaviourPhase* CurrentPhase = nullptr;
    bool DisableEndTurnAbility = false;
    bool ForceEndTurnAnimation = false;
    bool NewPhaseStarted = false;
    Engine::Ref<Combat::KorvexCEMover> KorvexCEMover;
    Engine::Ref<Combat::KorvexCEHealth> KorvexCEHealth;
    Engine::Ref<CombatUIInputSystem> CombatInput;
    /// The rules' own handle on the same controls.
    Engine::Ref<ICombatInput> Input_;
    /// The player's control waits on it for input.
    std::shared_ptr<Engine::AsyncAutoResetEventAll> ActionWaitHandle;

    Engine::Ref<KorvexEntityBase> ReachableTileClosestToEnemy_;
    Engine::Ref<KorvexEntityBase> ReachableTileClosestToAlly_;

private:
    void CheckPhases(Engine::Problems& problems) const;
    BehaviourPhase* GetPhase() const;

    Engine::Ref<Combat::Combatant> Combatant_;
};

}  // namespace Korvex::Combat
