// BehaviourSimple: the action decision, and the animations of a new phase and of an early end of turn.
#include "combat/behaviours/behaviour_simple.h"

#include "combat/behaviours/behaviour_commands.h"
#include "combat/behaviours/targeting/behaviour_targeting.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "engine/async/waits.h"

namespace Korvex::Combat {

using Engine::Task;

// The cached maps hold Refs to entities and cells of the board, so they are emptied before the
// base class unloads.
void BehaviourSimple::Unload() {
    ClearCache();
    BehaviourBase::Unload();
}

void BehaviourSimple::AddStartOfTurnVisualCommands() {
    if (NewPhaseStarted && SimulationCommandSystem)
        BehaviourCommands::WaitForEnraged(*SimulationCommandSystem, *Combatant());
}

void BehaviourSimple::AddEndOfTurnVisualCommands() {
    if (ForceEndTurnAnimation && SimulationCommandSystem)
        BehaviourCommands::PlayEndTurn(*SimulationCommandSystem, *Combatant());
}

Task<bool> BehaviourSimple::RunActionsInternal(Engine::CancellationToken /*token*/) {
    co_return co_await MakeActionDecision();
}

/// One action step: the first rule that applies is carried out. True while any counter is left.
Task<bool> BehaviourSimple::MakeActionDecision() {
    // The order of these calls is the priority. A rule that returns false leaves the step to the
    // next one, and the counters are read only after the chosen action has been awaited.
    if (co_await TryMissionAsync()) co_return HasActionsLeft();
    if (co_await TryAbilityAsync()) co_return HasActionsLeft();
    if (co_await TryAttackAsync()) co_return HasActionsLeft();
    // Without a move left the turn ends here, even if an attack action remains; moving and using a
    // prop are considered only by a combatant that can still walk.
    if (MoveActionCount_ < 1) {
        co_await Engine::DelayFrames(1);
        co_await EndTurnAsync();
        co_return false;
    }
    if (co_await TryMoveAsync()) co_return HasActionsLeft();
    if (co_await TryInteractAsync()) co_return HasActionsLeft();
    co_await EndTurnAsync();
    co_return false;
}

// Only a missing path or a path of exactly the occupied cell counts as standing still. On cell A,
// the path A gives true, while A to B gives false.
bool BehaviourSimple::StandsStill(const std::shared_ptr<EntityPathPair>& pair) const {
    return !pair || (pair->Path.size() == 1 && pair->Path.front().Get() == Combatant()->OccupiedCell());
}

Task<bool> BehaviourSimple::ReachAsync(std::shared_ptr<EntityPathPair> way, Engine::Ref<KorvexGridCell> target) {
    // Tested before the move counter, so that a combatant with 0 moves can still act on a target
    // it reaches from its own cell.
    if (StandsStill(way)) co_return true;
    if (MoveActionCount_ < 1) co_return false;
    co_await MoveAsync(way->Path, target);
    co_return true;
}

Task<bool> BehaviourSimple::TryMissionAsync() {
    BehaviourPhase* phase = CurrentPhase;
    KorvexEntityBase* critical = nullptr;
    std::shared_ptr<EntityPathPair> missionPath;
    if (phase && phase->MissionTargeting())
        phase->MissionTargeting()->GetMissionCriticalTargetInternal(critical, missionPath);

    // Standing at the end of the mission's path: no more walking this turn.
    if (!critical && missionPath && !missionPath->Path.empty() &&
        missionPath->Path.back().Get() == Combatant()->OccupiedCell()) {
        // Setting the counter to 0 does not end the step: the ability and the attack are still
        // tried, but ReachAsync now refuses any walk, and MakeActionDecision ends the turn if
        // neither applies.
        MoveActionCount_ = 0;
    }
    // With no attack action left, a critical target is passed over and the path, if there is one,
    // is walked below instead.
    if (critical && AttackActionCount_ >= 1) {
        const Engine::Ref<KorvexEntityBase> target(critical);
        missionPath = WayToActOn(*critical, std::move(missionPath), false);
        if (HoldsBackFrom(*critical, missionPath, false)) co_return false;
        if (missionPath) co_await MoveAsync(missionPath->Path, target->CurrentCell);
        co_await AttackAsync(target);
        co_return true;
    }
    if (missionPath && MoveActionCount_ >= 1) {
        co_await MoveAsync(missionPath->Path, nullptr);
        co_return true;
    }
    co_return false;
}

Task<bool> BehaviourSimple::TryAbilityAsync() {
    BehaviourPhase* phase = CurrentPhase;
    KorvexEntityBase* chosen = nullptr;
    std::shared_ptr<EntityPathPair> way;
    // The counter and the pointers are tested first, as the strategy fills in the target and the
    // way last. When it returns true it must have set a target, which is dereferenced below.
    if (AbilityActionCount_ < 1 || !phase || !phase->AbilityTargeting() ||
        !phase->AbilityTargeting()->GetTarget(chosen, way))
        co_return false;
    // Held as a Ref because the target is used again after the walk has been awaited.
    const Engine::Ref<KorvexEntityBase> pickable(chosen);
    way = WayToActOn(*chosen, std::move(way), true);
    if (HoldsBackFrom(*chosen, way, true)) co_return false;
    if (co_await ReachAsync(way, pickable->CurrentCell)) co_await AbilityAsync(pickable);
    co_return true;
}

Task<bool> BehaviourSimple::TryAttackAsync() {
    BehaviourPhase* phase = CurrentPhase;
    KorvexEntityBase* chosen = nullptr;
    std::shared_ptr<EntityPathPair> way;
    if (AttackActionCount_ < 1 || !phase || !phase->AttackTargeting() ||
        !phase->AttackTargeting()->GetAttackTargetInternal(chosen, way))
        co_return false;
    way = WayToActOn(*chosen, std::move(way), false);
    // StrikesInstead may replace both the foe and the way, and its choice is not put to
    // HoldsBackFrom again. In this class it returns null, so holding back passes the step on to
    // the next rule.
    if (HoldsBackFrom(*chosen, way, false)) chosen = StrikesInstead(way);
    if (!chosen) co_return false;
    const Engine::Ref<KorvexEntityBase> target(chosen);
    if (co_await ReachAsync(way, target->CurrentCell)) co_await AttackAsync(target);
    co_return true;
}

Task<bool> BehaviourSimple::TryMoveAsync() {
    BehaviourPhase* phase = CurrentPhase;
    if (!phase || !phase->MovementTargeting()) co_return false;
    const auto path = phase->MovementTargeting()->GetMoveTargetInternal();
    // A path that ends on the occupied cell is no move, so the step goes on to look for a prop.
    if (!path || path->FinalCell.Get() == Combatant()->OccupiedCell()) co_return false;
    co_await MoveAsync(path->Path, nullptr);
    co_return true;
}

Task<bool> BehaviourSimple::TryInteractAsync() {
    BehaviourPhase* phase = CurrentPhase;
    KorvexEntityBase* chosen = nullptr;
    std::shared_ptr<EntityPathPair> way;
    if (AttackActionCount_ < 1 || !phase || !phase->InteractTargeting() ||
        !phase->InteractTargeting()->GetTargetInternal(chosen, way))
        co_return false;
    const Engine::Ref<KorvexEntityBase> prop(chosen);
    if (way) co_await MoveAsync(way->Path, prop->CurrentCell);
    co_await InteractAsync(prop);
    co_return true;
}

}  // namespace Korvex::Combat
