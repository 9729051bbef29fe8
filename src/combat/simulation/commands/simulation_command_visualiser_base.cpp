/*
 * Remembers whom a command handler plays for, and joins or leaves the shared runner as the
 * component is enabled or disabled. Initialise supplies the UID that OnEnable waits for. Which
 * classes of command are registered is left to RegisterAll and DeregisterAll in the derived
 * template.
 */
#include "combat/simulation/commands/simulation_command_visualiser_base.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

void SimulationCommandVisualiserBase::Describe(Engine::Type<SimulationCommandVisualiserBase>&) {}

Engine::Task<> SimulationCommandVisualiserBase::Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                                                           Engine::Ref<ICombatVisualiser> visualiser,
                                                           Engine::Ref<EntityVisualBase> visualEntity, bool) {
    UID = uid;
    CombatSimulatorComponent = simulator;
    CombatVisualiser = visualiser;
    OwningVisualEntity = visualEntity;
    return {};
}

void SimulationCommandVisualiserGenericBase::Describe(Engine::Type<SimulationCommandVisualiserGenericBase>& type) {
    type.Extends<SimulationCommandVisualiserBase>();
    type.Field("CommandVisualisation", &SimulationCommandVisualiserGenericBase::CommandVisualisation);
}

void SimulationCommandVisualiserGenericBase::OnEnable() {
    // A component enabled before Initialise still has the UID -1 and is passed over here; the
    // generic Initialise registers it once the UID is set.
    if (CommandVisualisation && UID != -1) RegisterAll();
}

void SimulationCommandVisualiserGenericBase::OnDisable() {
    // The UID is not looked at: a handler that was never initialised finds nothing under -1.
    if (CommandVisualisation) DeregisterAll();
}

}  // namespace Korvex::Combat
