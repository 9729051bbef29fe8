// BehaviourBase: the five actions by which every behaviour acts. Each runs one effect phase on the combatant and then
// charges the current phase's cost; choosing a valid target is the caller's task.
#include "combat/behaviours/behaviour_base.h"
#include "combat/behaviours/behaviour_commands.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/korvex_ce_system.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_mover.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Task;

namespace {

// Null comes back both without a phase and when the phase has no such cost; HandleCost then
// charges nothing.
const BehaviourActionCost* CostOf(const BehaviourPhase* phase,
                                  std::shared_ptr<BehaviourActionCost> BehaviourPhase::* cost) {
    return phase ? (phase->*cost).get() : nullptr;
}

}  // namespace

Task<> BehaviourBase::MoveAsync(CellPath path, Ref<KorvexGridCell> endTarget) {
    Combat::Combatant* self = Combatant();
    if (!self || !self->InSimulation() || path.empty() || MoveActionCount_ < 1) co_return;
    // A path that holds just the cell underfoot is no move: it neither runs the MoveEnd phase nor
    // charges anything.
    if (path.size() == 1 && path.front().Get() == self->OccupiedCell()) co_return;
    // A derived WalkOf may cut the path down to nothing, so emptiness is tested a second time
    // before anything is charged. It reads endTarget here, before the reference is moved into the
    // mover.
    path = WalkOf(std::move(path), endTarget.Get());
    if (path.empty()) co_return;
    co_await KorvexCEMover->MoveAlongPathAsync(std::move(path), std::move(endTarget));
    KorvexCESystem->RunPhase(*self, CombatEffectPhase::MoveEnd);
    HandleCost(CostOf(CurrentPhase, &BehaviourPhase::MoveActionCost));
}

Task<> BehaviourBase::AttackAsync(Ref<KorvexEntityBase> target) {
    Combat::Combatant* self = Combatant();
    if (!self || !self->InSimulation() || !target || AttackActionCount_ < 1) co_return;
    // Must be set before the phase runs, because RunPhase is handed the combatant and not the
    // target.
    self->AttackGenerator->PickedEntity = target;
    KorvexCESystem->RunPhase(*self, CombatEffectPhase::Attack);
    HandleCost(CostOf(CurrentPhase, &BehaviourPhase::AttackActionCost));
}

Task<> BehaviourBase::AbilityAsync(Ref<KorvexEntityBase> pickable) {
    Combat::Combatant* self = Combatant();
    // The pick is stored ahead of the checks, so it changes even when the ability then cannot be
    // used, and a null pickable clears the earlier pick.
    if (self && self->AbilityGenerator) self->AbilityGenerator->PickedEntity = pickable;
    if (!self || !self->InSimulation() || !self->AbilityGenerator || !pickable || AbilityActionCount_ < 1) co_return;
    // The interface steps aside while the ability plays, and comes back locked when the ability decided the room.
    BehaviourCommands::HideInterfaceForAbility(*SimulationCommandSystem);
    KorvexCESystem->RunPhase(*self, CombatEffectPhase::Ability);
    HandleCost(CostOf(CurrentPhase, &BehaviourPhase::AbilityActionCost));
    BehaviourCommands::SpendAbilityUse(Input_.Get());
    // Asked after the phase has run, since its effects may have met a victory or defeat condition.
    // Without a simulator or a current room the battle counts as undecided.
    const RoomInstance* room = CombatSimulator ? CombatSimulator->CurrentRoomInstance.Get() : nullptr;
    const bool decided = room && ((room->VictoryConditions && room->VictoryConditions->CheckForVictory()) ||
                                  (room->DefeatConditions && room->DefeatConditions->CheckForDefeat()));
    BehaviourCommands::ShowInterfaceAfterAbility(*SimulationCommandSystem, decided);
}

Task<> BehaviourBase::InteractAsync(Ref<KorvexEntityBase> target) {
    Combat::Combatant* self = Combatant();
    if (!self || !self->InSimulation() || !target || AttackActionCount_ < 1) co_return;
    // FaceEntity changes the forward vector, so the old one is kept to work out the turn relative
    // to it for the face command.
    const Engine::Vec2i before = self->ForwardVector();
    GridUtilities::FaceEntity<KorvexEntityBase>(self, target.Get());
    const Direction turn = GridUtilities::VectorToDirection(self->ForwardVector(), before);
    // The face command needs the visual command set of the first interact effect. Without one no
    // command is queued, but the combatant has already turned and the shove still runs and is
    // charged.
    if (const auto& interact = self->InteractGenerator; interact && !interact->EffectInstanceWrappers.empty()) {
        const auto& set = KorvexEffectInstance(*interact->EffectInstanceWrappers.front()).VisualCommandSet;
        if (set) {
            SimulationCommandFace face(self, turn);
            SimulationCommandSystem->AddCommand(face, *set);
        }
    }
    KorvexCESystem->RunPhase(*self, CombatEffectPhase::Shove);
    // Shoves have no cost of their own: the attack cost is charged, in keeping with the test of
    // AttackActionCount_ above.
    HandleCost(CostOf(CurrentPhase, &BehaviourPhase::AttackActionCost));
}

}  // namespace Korvex::Combat
