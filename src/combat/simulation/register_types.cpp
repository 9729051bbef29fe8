#include "combat/simulation/register_types.h"

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/combat_visualiser_stub.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/encounters/encounter_theme.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/environment.h"
#include "combat/simulation/entities/non_combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/loading/combat_simulator_loader.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_entity_spawner.h"
#include "combat/simulation/rooms/room_instance.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Combat {

void RegisterTypes(Engine::TypeRegistry& registry) {
    RegisterEffectTypes(registry);

    registry.Add<CombatSimulator>("CombatSimulator");
    registry.Add<CombatVisualiserStub>("CombatVisualiserStub");
    registry.Add<SimulationCommandSystem>("SimulationCommandSystem");
    registry.Add<CombatGlobals>("CombatGlobals");
    registry.Add<KorvexArenaGrid>("KorvexArenaGrid");
    registry.Add<KorvexGridCell>("KorvexGridCell");
    registry.Add<CombatSimulatorLoader>("CombatSimulatorLoader");
    registry.Add<CombatSimulatorPopulator>("CombatSimulatorPopulator");

    registry.Add<Combatant>("Combatant");
    registry.Add<NonCombatant>("NonCombatant");
    registry.Add<ScriptableEntityInitData>("ScriptableEntityInitData");
    registry.Add<Environment>("Environment");
    registry.Add<Tile>("Tile");

    registry.Add<RoomInstance>("RoomInstance");
    registry.Add<RoomLayout>("RoomLayout");
    registry.Add<RoomVictoryConditions>("RoomVictoryConditions");
    registry.Add<RoomDefeatConditions>("RoomDefeatConditions");
    registry.Add<RoomEntitySpawner>("RoomEntitySpawner");

    registry.Add<Encounter>("Encounter");
    registry.Add<EncounterLoop>("EncounterLoop");
    registry.Add<EncounterRegion>("EncounterRegion");
    registry.Add<EncounterMaster>("EncounterMaster");
    registry.Add<EncounterTheme>("EncounterTheme");
}

}  // namespace Korvex::Combat
