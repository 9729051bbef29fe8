// BehaviourBase: binding to a combatant, choosing the phase, and the turn protocol that the battle driver follows.
#include "combat/behaviours/behaviour_base.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_input.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "core/events/events.h"
#include "engine/scene/world.h"
#include "heroes/character_instance_data.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::Task;

void BehaviourBase::Describe(Engine::Type<BehaviourBase>& type) {
    type.Field("CombatGlobals", &BehaviourBase::CombatGlobals);
    type.Field("KorvexCESystem", &BehaviourBase::KorvexCESystem);
    type.Field("AssetReferenceSimulationCommandSystem", &BehaviourBase::AssetReferenceSimulationCommandSystem);
    type.Field("CESystem", &BehaviourBase::CESystem);
    type.Field("GridSystem", &BehaviourBase::GridSystem);
    type.Field("ActionQuota", &BehaviourBase::ActionQuota);
    type.Field("MoveActionCost", &BehaviourBase::MoveActionCost);
    type.Field("AttackActionCost", &BehaviourBase::AttackActionCost);
    type.Field("AbilityActionCost", &BehaviourBase::AbilityActionCost);
    type.Field("Phases", &BehaviourBase::Phases);
    type.Check(&BehaviourBase::CheckPhases);
}

// Content that would stop a battle: a turn in which no phase applies, or an action that can be repeated for ever.
void BehaviourBase::CheckPhases(Engine::Problems& problems) const {
    if (Phases.empty()) problems.push_back("a behaviour needs at least one phase");
    if (!Phases.empty() && Phases.back().PhaseConditionAssetRef.IsValid()) {
        problems.push_back("the last phase needs no condition, so that some phase always applies");
    }
    for (size_t index = 0; index < Phases.size(); ++index) {
        const BehaviourPhase& phase = Phases[index];
        // Without a quota RefreshBehaviour zeroes every counter, so no action of this phase could
        // repeat and its costs need no check.
        if (!phase.ActionQuota) continue;
        const auto check = [&](int granted, const std::shared_ptr<BehaviourActionCost>& cost,
                               int BehaviourActionCost::* counter, const char* action) {
            // A missing cost lowers nothing and counts as 0. With 2 moves granted, a MoveCost of 1
            // or -1 passes, while 0 or -2 is reported, since HandleCost would leave the counter at
            // 2 or raise it to 4.
            const int lowers = cost ? (*cost).*counter : 0;
            if (granted > 0 && lowers <= 0 && lowers != -1) {
                problems.push_back(
                    fmt::format("phase {}: the {} cost must lower the {} counter", index + 1, action, action));
            }
        };
        check(phase.ActionQuota->Move, phase.MoveActionCost, &BehaviourActionCost::MoveCost, "move");
        check(phase.ActionQuota->Attack, phase.AttackActionCost, &BehaviourActionCost::AttackCost, "attack");
        check(phase.ActionQuota->Ability, phase.AbilityActionCost, &BehaviourActionCost::AbilityCost, "ability");
    }
}

// The wait handle exists from construction, so ForceClearActions can set it even before
// InitialiseAsync has run.
BehaviourBase::BehaviourBase() : ActionWaitHandle(std::make_shared<Engine::AsyncAutoResetEventAll>()) {
    ReachableTiles.reserve(20);
    ReachableEnemies.reserve(5);
    ReachableProps.reserve(5);
    AttackablePropsWithNeighbouringOpponents.reserve(5);
}

Task<> BehaviourBase::InitialiseAsync(Engine::Ref<Combat::Combatant> combatant) {
    // CurrentPhase points into Phases, so the vector must not grow or be reassigned while the
    // behaviour is in use. Because a phase is already set here, a first refresh that picks a
    // different one counts as a new phase.
    if (!Phases.empty()) CurrentPhase = &Phases.front();
    Combatant_ = combatant;
    KorvexCEHealth = combatant->KorvexCEHealth ? combatant->KorvexCEHealth
                                               : Engine::Ref(combatant->GetCEComponent<Combat::KorvexCEHealth>());
    KorvexCEMover = combatant->KorvexCEMover ? combatant->KorvexCEMover
                                             : Engine::Ref(combatant->GetCEComponent<Combat::KorvexCEMover>());

    CombatSimulator = combatant->CombatSimulator
                          ? combatant->CombatSimulator
                          : Engine::Ref(Engine::Scenes().FindComponent<Combat::CombatSimulator>());
    Input_ = ICombatInput::Find();
    CombatInput = Input_ ? Input_->InputSystem() : nullptr;

    // Whatever the asset leaves out is the battle's own.
    if (AssetReferenceSimulationCommandSystem.IsValid()) {
        SimulationCommandSystem = co_await AssetReferenceSimulationCommandSystem.LoadAssetAsync();
    }
    if (CombatSimulator) {
        // Each system is filled in only while it is null, so this has to follow the load above: a
        // system named by the asset then wins over the simulator's.
        if (!SimulationCommandSystem) SimulationCommandSystem = CombatSimulator->SimulationCommandSystem;
        if (!KorvexCESystem) KorvexCESystem = CombatSimulator->KorvexCESystem;
        if (!GridSystem) GridSystem = CombatSimulator->GridSystem;
    }

    const auto& hero = combatant->CharacterInstanceData;
    // The phases come last because each is handed this behaviour, by now with its systems filled
    // in. They are initialised one after another, and get a null ability when the combatant has no
    // hero data.
    for (BehaviourPhase& phase : Phases) co_await phase.InitialiseAsync(this, hero ? hero->AbilityData : nullptr);
}

void BehaviourBase::Unload() {
    // Clearing the actions also sets the wait handle, so a step still waiting for input is
    // released before the asset and the phases are let go.
    ForceClearActions();
    AssetReferenceSimulationCommandSystem.ReleaseAsset();
    for (BehaviourPhase& phase : Phases) phase.Unload();
}

// Returns the first phase whose condition passes, so an earlier phase hides a later one that would
// also apply. The result is null, with an error logged, when none passes, and RefreshBehaviour
// supplies the fallback.
BehaviourPhase* BehaviourBase::GetPhase() const {
    for (const BehaviourPhase& phase : Phases) {
        if (phase.CheckCondition()) return const_cast<BehaviourPhase*>(&phase);
    }
    Engine::Log::Error("Could not set a valid behaviour phase! {}", Combatant_ ? Combatant_->Name() : "");
    return nullptr;
}

void BehaviourBase::RefreshBehaviour() {
    BehaviourPhase* previous = CurrentPhase;
    BehaviourPhase* next = GetPhase();
    // Phases that leave a gap would stop the battle: the previous phase, or else the last, carries on.
    if (!next) next = previous ? previous : (Phases.empty() ? nullptr : &Phases.back());
    CurrentPhase = next;
    // True only when one phase gave way to another. After the base ResetBehaviour there is no
    // previous phase, so the first refresh of a retry leaves it false.
    NewPhaseStarted = previous && next != previous;
    if (!next || !next->ActionQuota) {
        MoveActionCount_ = AttackActionCount_ = AbilityActionCount_ = EndActionCount_ = 0;
        return;
    }
    const BehaviourActionQuota& quota = *next->ActionQuota;
    // The counters are assigned, not added to, so unused actions do not carry over and a counter
    // that fell below zero starts afresh.
    MoveActionCount_ = quota.Move;
    AttackActionCount_ = quota.Attack;
    const auto& ability = Combatant_ ? Combatant_->AbilityGenerator : Engine::Ref<AbilityGenerator>();
    // The quota counts only while the ability has a use left: a quota of 1 with a
    // CurrentAbilityUseCount of 0 gives a turn without an ability action.
    AbilityActionCount_ = ability && ability->CurrentAbilityUseCount >= 1 ? quota.Ability : 0;
    EndActionCount_ = quota.Talent;
}

// All phases end up sharing the one cost object passed in. A null cost makes the action charge
// nothing.
void BehaviourBase::OverwriteActionCost(BehaviourActionCost::ActionCostType actionCostType,
                                        std::shared_ptr<BehaviourActionCost> actionCost) {
    using enum BehaviourActionCost::ActionCostType;
    for (BehaviourPhase& phase : Phases) {
        switch (actionCostType) {
            case Move:
                phase.MoveActionCost = actionCost;
                break;
            case Attack:
                phase.AttackActionCost = actionCost;
                break;
            case Ability:
                phase.AbilityActionCost = actionCost;
                break;
        }
    }
}

// One cost settles all four counters, so an action can use up others besides its own. With 1 move
// and 2 attacks left, a MoveCost of -1 and an AttackCost of 1 leave 0 and 1. A value larger than
// what is left takes a counter below zero.
void BehaviourBase::HandleCost(const BehaviourActionCost* cost) {
    if (!cost) return;
    const auto settle = [](int& counter, int value) { counter = value == -1 ? 0 : counter - value; };
    settle(MoveActionCount_, cost->MoveCost);
    settle(AttackActionCount_, cost->AttackCost);
    settle(AbilityActionCount_, cost->AbilityCost);
    settle(EndActionCount_, cost->EndTurnCost);
}

void BehaviourBase::ForceClearActions() {
    // Zeroed before the handle is set, because the waiting step can resume inside Set and must
    // find no actions left.
    MoveActionCount_ = AttackActionCount_ = AbilityActionCount_ = EndActionCount_ = 0;
    ActionWaitHandle->Set();
}

Task<> BehaviourBase::TurnStartAsync(CancellationToken token) {
    if (token.IsCancellationRequested()) co_return;
    // Reset before the derived start of turn, as the last turn's EndTurnAsync may have changed
    // both flags. The end-turn ability stays disabled unless EndTurnAsync finds an end action
    // left; ForceEndTurn does not touch the flag.
    DisableEndTurnAbility = true;
    ForceEndTurnAnimation = false;
    co_await StartTurnInternalAsync(token);
}

Task<bool> BehaviourBase::RunActions(CancellationToken token) {
    // False tells the driver that no step remains. The counters are left as they are, so
    // HasActionsLeft may still hold after a refused step.
    if (token.IsCancellationRequested() || !Combatant_ || !Combatant_->InSimulation() ||
        Combatant_->HasFlag(EntityFlag::Stunned | EntityFlag::Dead)) {
        co_return false;
    }
    co_return co_await RunActionsInternal(token);
}

Task<> BehaviourBase::TurnEndAsync(CancellationToken token) {
    if (token.IsCancellationRequested()) co_return;
    // The flag is written onto the first turn-end effect before the derived end of turn runs. A
    // combatant out of the simulation has it disabled whatever DisableEndTurnAbility says.
    if (const auto& turnEnd = Combatant_->TurnEndGenerator; turnEnd && !turnEnd->EffectInstanceWrappers.empty()) {
        turnEnd->EffectInstanceWrappers.front()->Disabled = Combatant_->InSimulation() ? DisableEndTurnAbility : true;
    }
    Studio::Core::Events::LogEvent(Studio::Core::EventType::EndTurn, 1);
    co_await EndTurnInternalAsync(token);
}

Task<> BehaviourBase::EndTurnAsync() {
    // Must read EndActionCount_ before ForceClearActions zeroes it, or both flags would come out
    // true every time. With 1 end action left both become false and the end-turn ability may fire;
    // with 0 both become true.
    DisableEndTurnAbility = ForceEndTurnAnimation = EndActionCount_ < 1;
    ForceClearActions();
    co_return;
}

}  // namespace Korvex::Combat
