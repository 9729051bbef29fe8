// The visual commands that behaviours add of their own: the interface around an ability, and the animations of a new
// phase and of a turn that ends with actions unspent.
#pragma once

namespace Korvex::Combat {

class ICombatInput;
class KorvexEntityBase;
class SimulationCommandSystem;

namespace BehaviourCommands {

/// Hides the interface, with the health bars locked, while the ability's own commands play.
void HideInterfaceForAbility(SimulationCommandSystem& commands);
/// Brings it back; in locked form when the ability has decided the room.
void ShowInterfaceAfterAbility(SimulationCommandSystem& commands, bool lockOnly);
/// One pip of the ability toggle.
void SpendAbilityUse(ICombatInput* input);
/// The combatant plays its enraged animation, and the playback waits for it.
void WaitForEnraged(SimulationCommandSystem& commands, const KorvexEntityBase& entity);
void PlayEndTurn(SimulationCommandSystem& commands, const KorvexEntityBase& entity);

}  // namespace BehaviourCommands
}  // namespace Korvex::Combat
