#include "combat/behaviours/behaviour_commands.h"

#include "combat/hud/combat_ui_input_system.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/entities/korvex_entity_base.h"

namespace Korvex::Combat::BehaviourCommands {

// TODO: these add their commands once the presenter's interface and animation commands exist.
void HideInterfaceForAbility(SimulationCommandSystem& /*commands*/) {}
void ShowInterfaceAfterAbility(SimulationCommandSystem& /*commands*/, bool /*lockOnly*/) {}
void SpendAbilityUse(CombatUIInputSystem* /*input*/) {}
void WaitForEnraged(SimulationCommandSystem& /*commands*/, const KorvexEntityBase& /*entity*/) {}
void PlayEndTurn(SimulationCommandSystem& /*commands*/, const KorvexEntityBase& /*entity*/) {}

}  // namespace Korvex::Combat::BehaviourCommands
