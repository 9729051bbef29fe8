// The standard AI: it steers every enemy without a scripted behaviour, and the heroes under auto-play.
//
// Before the turn and after each action step it analyses the board over six frames (what it can reach, hit, shove
// and affect with its ability, from where), and each action step it performs at most one action, chosen in a fixed
// priority with the current phase's strategies.
#pragma once

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/battle/battle_action.h"

namespace Korvex::Combat {

class BehaviourSimple : public BehaviourBase {
public:
    using CellList = std::vector<Engine::Ref<KorvexGridCell>>;
    using CellsByPickable = Engine::OrderedMap<Engine::Ref<KorvexEntityBase>, CellList>;
    using EntityList = std::vector<Engine::Ref<KorvexEntityBase>>;

    void Unload() override;
    void AddStartOfTurnVisualCommands() override;
    void AddEndOfTurnVisualCommands() override;
    Engine::Task<> CacheBoardStateAsync() override;

    /// Why the combatant cannot do that now, in plain words for whoever told it to; empty when it can.
    std::string CannotAct(const BattleAction& action) const;
    /// Does it as the player's confirmed input does, by cell and figure: the way there is the one the board analysis
    /// found, and it goes through the actions above. A step that waits for input then ends. Does nothing that
    /// `CannotAct` refuses.
    Engine::Task<> ActAsync(BattleAction action);

    // The steps of the analysis, in the order in which it runs them; the later read what the earlier found.
    void CacheReachableTiles();
    void CacheReachableEnemies();

    /// For each placement cell and pickable: every cell of the ability's range, and the pickable's own.
    Engine::OrderedMap<Engine::Ref<KorvexGridCell>, CellsByPickable> AbilityPickablesToUneffectedByPlacement;
    /// For each placement cell and pickable: the cells that the ability would affect.
    Engine::OrderedMap<Engine::Ref<KorvexGridCell>, CellsByPickable> AbilityPickablesToEffectedByPlacement;
    /// What the ability may be placed on from the current cell.
    EntityList AbilityPickables;
    /// From each cell that an attack could be made from, what it could hit.
    Engine::OrderedMap<Engine::Ref<KorvexGridCell>, EntityList> TilesToEnemies;
    CellsByPickable AbilityPickablesToEffected;
    CellsByPickable AbilityPickablesToUneffected;
    /// Floor tiles in an attack range from here or from a reachable tile.
    EntityList AttackableTiles;
    /// Reachable tiles from which something can be hit.
    EntityList AttackFromTiles;
    /// For each reachable tile's pair, what the ability may be placed on from its end.
    Engine::OrderedMap<std::shared_ptr<EntityPathPair>, EntityList> ReachableTargetPickables;

protected:
    Engine::Task<> StartTurnInternalAsync(Engine::CancellationToken /*token*/) override { co_return; }
    Engine::Task<bool> RunActionsInternal(Engine::CancellationToken /*token*/) override;
    Engine::Task<> EndTurnInternalAsync(Engine::CancellationToken /*token*/) override { co_return; }
    Engine::Task<bool> MakeActionDecision() override;
    virtual void ClearCache();
    /// The way walked before the blow at `target`, or before the ability used on it, given the one that the strategy
    /// chose the target by; none or a one-cell way acts from where the combatant stands. Here that way itself.
    virtual std::shared_ptr<EntityPathPair> WayToActOn(const KorvexEntityBase& /*target*/,
                                                       std::shared_ptr<EntityPathPair> way, bool /*ability*/) const {
        return way;
    }
    /// Whether the combatant would rather not act on the target at all than walk that way to do it. Here never.
    virtual bool HoldsBackFrom(const KorvexEntityBase& /*target*/, const std::shared_ptr<EntityPathPair>& /*way*/,
                               bool /*ability*/) const {
        return false;
    }
    /// When the combatant holds back from the foe that its strategy chose to strike, another foe that it strikes
    /// instead, and sets the way to act on it; none here.
    virtual KorvexEntityBase* StrikesInstead(std::shared_ptr<EntityPathPair>& /*way*/) const { return nullptr; }

    void CacheReachableProps();
    void CacheAbilityPickableEntities();
    void CacheReachableAbilityTargets();
    void CacheAbilityPickablesWithValidCombatantTargets();

private:
    // The steps of an action, in priority order. Each is true when it found something to do and did it.
    /// The mission's critical target, or a walk along the mission's path.
    Engine::Task<bool> TryMissionAsync();
    Engine::Task<bool> TryAbilityAsync();
    Engine::Task<bool> TryAttackAsync();
    Engine::Task<bool> TryMoveAsync();
    /// A prop to use; it costs an attack.
    Engine::Task<bool> TryInteractAsync();
    /// No path, or one that stays on the cell the combatant stands on.
    bool StandsStill(const std::shared_ptr<EntityPathPair>& pair) const;
    /// Walks the way towards the target when it is a walk and a move is left; false when the combatant stays short.
    Engine::Task<bool> ReachAsync(std::shared_ptr<EntityPathPair> way, Engine::Ref<KorvexGridCell> target);
};

}  // namespace Korvex::Combat
