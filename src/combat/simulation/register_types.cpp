#include "combat/simulation/register_types.h"

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/combat_visualiser_stub.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/commands/animation_commands.h"
#include "combat/simulation/commands/block_commands.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/commands/health_conditions.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "combat/simulation/commands/spawn_commands.h"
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

    // The command buffer's runner and the rules' side of what shows an effect; the presentation adds its commands.
    registry.Add<SimulationCommandVisualiser>("SimulationCommandVisualiser");
    registry.Add<CEVisualCommandSet>("CEVisualCommandSet");
    registry.Add<AttackCriticalHealthChange>("AttackCriticalHealthChange");
    registry.Add<AttackNonCriticalHealthChange>("AttackNonCriticalHealthChange");
    registry.Add<CESCCLastAttackHit>("CESCCLastAttackHit");
    registry.Add<CESCContainerParallelStart>("CESCContainerParallelStart");
    registry.Add<CESCContainerSeriesStart>("CESCContainerSeriesStart");
    registry.Add<CESCContainerParallelEnd>("CESCContainerParallelEnd");
    registry.Add<CESContainerSeriesEnd>("CESContainerSeriesEnd");
    registry.Add<CESCFailedContainerParallelStart>("CESCFailedContainerParallelStart");
    registry.Add<CESCFailedContainerSeriesStart>("CESCFailedContainerSeriesStart");
    registry.Add<CESCFailedContainerParallelEnd>("CESCFailedContainerParallelEnd");
    registry.Add<CESCFailedContainerSeriesEnd>("CESCFailedContainerSeriesEnd");
    registry.Add<CESCParallelForEachDistributorContainerStart>("CESCParallelForEachDistributorContainerStart");
    registry.Add<CESCParallelForEachDistributorContainerEnd>("CESCParallelForEachDistributorContainerEnd");
    registry.Add<CESCParallelForEachReceiverContainerStart>("CESCParallelForEachReceiverContainerStart");
    registry.Add<CESCParallelForEachReceiverContainerEnd>("CESCParallelForEachReceiverContainerEnd");
    registry.Add<CESCParallelForEachReceiverDuplicateContainerStart>(
        "CESCParallelForEachReceiverDuplicateContainerStart");
    registry.Add<CESCParallelForEachReceiverDuplicateContainerEnd>("CESCParallelForEachReceiverDuplicateContainerEnd");
    registry.Add<CESCSeriesForEachDistributorContainerStart>("CESCSeriesForEachDistributorContainerStart");
    registry.Add<CESCSeriesForEachDistributorContainerEnd>("CESCSeriesForEachDistributorContainerEnd");
    registry.Add<CESCSeriesForEachReceiverContainerStart>("CESCSeriesForEachReceiverContainerStart");
    registry.Add<CESCSeriesForEachReceiverContainerEnd>("CESCSeriesForEachReceiverContainerEnd");
    registry.Add<CESCSeriesForEachReceiverDuplicateContainerStart>("CESCSeriesForEachReceiverDuplicateContainerStart");
    registry.Add<CESCSeriesForEachReceiverDuplicateContainerEnd>("CESCSeriesForEachReceiverDuplicateContainerEnd");
    registry.Add<CESCPlayAnimation>("CESCPlayAnimation");
    registry.Add<CESCWaitForAnimation>("CESCWaitForAnimation");
    registry.Add<CESCWaitForAnimEvent>("CESCWaitForAnimEvent");
    registry.Add<CESCWaitForAttackAnimEvent>("CESCWaitForAttackAnimEvent");
    registry.Add<CESCSetAnimationBool>("CESCSetAnimationBool");
    registry.Add<CESCSetAnimationRootMotion>("CESCSetAnimationRootMotion");
    registry.Add<CESCFace>("CESCFace");
    registry.Add<CESCPlaySoundOneShot>("CESCPlaySoundOneShot");
    registry.Add<CESCWaitForVisualCellAlignment>("CESCWaitForVisualCellAlignment");
    registry.Add<CESCWaitForVisualCellExit>("CESCWaitForVisualCellExit");
    registry.Add<CESCSummonCombatantVisual>("CESCSummonCombatantVisual");
    registry.Add<CESCStorePersistentVisualEffect>("CESCStorePersistentVisualEffect");
    registry.Add<CESCActivatePersistentVisualEffect>("CESCActivatePersistentVisualEffect");
    registry.Add<CESCExpirePersistentVisualEffect>("CESCExpirePersistentVisualEffect");
    registry.Add<CESCTeleport>("CESCTeleport");
    registry.Add<CESCForceMove>("CESCForceMove");
    registry.Add<CESCWaitOnCurrentMoveAnim>("CESCWaitOnCurrentMoveAnim");
}

}  // namespace Korvex::Combat
