/*
 * Turns requests from behaviours into visual commands and queues them on the
 * SimulationCommandSystem passed in. Each animation or interface request becomes one command with
 * a fresh ID from CEVisualCommandSet, and the functions here return without waiting for playback.
 * Interface commands are addressed to the scene, animation commands to the entity through its UID.
 * Spending an ability use takes another route: it goes straight to the combat input and queues
 * nothing.
 */
#include "combat/behaviours/behaviour_commands.h"

#include "combat/simulation/battle/i_combat_input.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/animation_commands.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/commands/show_combat_ui_command.h"
#include "combat/simulation/commands/visual_command_base.h"
#include "combat/simulation/entities/korvex_entity_base.h"

namespace Korvex::Combat::BehaviourCommands {

namespace {

void ShowCombatUI(SimulationCommandSystem& commands, bool show, CombatFaderGroups locked, bool lockOnly) {
    CESCShowCombatUI command;
    command.Show = show;
    command.GroupsToLock = locked;
    command.LockOnly = lockOnly;
    // The combat canvas hears it as the scene's own handler, not as one of the entity's.
    command.ExecuteOn = CEVisualCommandBase::Execute::Global;
    command.CommandExecutorEntityUID = SceneExecutorUID;
    commands.AddCommand(command, CEVisualCommandSet::NextID(), false);
}

}  // namespace

// The lock belongs to the hiding only; the matching show names no group to lock.
void HideInterfaceForAbility(SimulationCommandSystem& commands) {
    ShowCombatUI(commands, false, CombatFaderGroups::Healthbars, false);
}

void ShowInterfaceAfterAbility(SimulationCommandSystem& commands, bool lockOnly) {
    ShowCombatUI(commands, true, CombatFaderGroups::None, lockOnly);
}

void SpendAbilityUse(ICombatInput* input) {
    // A null input is accepted and spends nothing, so a caller without a combat input needs no
    // check of its own.
    if (input) input->SpendAbilityUse();
}

void WaitForEnraged(SimulationCommandSystem& commands, const KorvexEntityBase& entity) {
    CESCWaitForAnimation command;
    command.ExecuteOn = CEVisualCommandBase::Execute::Origin;
    command.AnimTrigger = AnimationStates::enraged;
    command.SkipIfOutOfSimulation = true;
    command.CommandExecutorEntityUID = entity.UID;
    commands.AddCommand(command, CEVisualCommandSet::NextID(), false);
}

void PlayEndTurn(SimulationCommandSystem& commands, const KorvexEntityBase& entity) {
    CESCPlayAnimation command;
    command.ExecuteOn = CEVisualCommandBase::Execute::Origin;
    command.AnimTrigger = AnimationStates::endTurn;
    command.CommandExecutorEntityUID = entity.UID;
    commands.AddCommand(command, CEVisualCommandSet::NextID(), false);
}

}  // namespace Korvex::Combat::BehaviourCommands
