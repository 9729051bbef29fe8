/*
 * Hands a type registry the classes of the map, its dungeons, the act and game endings and the
 * embark screen, each under a string name. One function does all of it: the caller passes the
 * registry in, and the calls run once in the order written. Nothing is kept here between calls,
 * and no result is returned, so the registry is the sole place where the effect shows. The fields
 * of a type are not given here; classes such as BossMaskVisual list theirs in their own static
 * Describe.
 */
#include "world/map/register_types.h"

#include "data/save/records/map_data.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/resources/texture.h"
#include "world/map/acts/end_of_act_content.h"
#include "world/map/acts/end_of_game_content.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_branch_content.h"
#include "world/map/dungeons/dungeon_content.h"
#include "world/map/dungeons/dungeon_sealed_branches.h"
#include "world/map/dungeons/dungeon_system.h"
#include "world/map/dungeons/pn_next_dungeon_open.h"
#include "world/map/embark/embark_refusal.h"
#include "world/map/embark/korvex_slot.h"
#include "world/map/embark/map_korvex_select.h"
#include "world/map/feature_unlocks.h"
#include "world/map/map_reset_content.h"
#include "world/map/map_system.h"
#include "world/map/screen/boss_mask_visual.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_mission_popup.h"
#include "world/map/screen/map_outer_land.h"
#include "world/map/screen/map_refresh_confirmation.h"
#include "world/map/screen/map_region.h"
#include "world/map/screen/map_region_visual.h"
#include "world/map/screen/map_sprite_tables.h"

namespace Korvex::Map {

// Each entry pairs a template argument with a separate string literal, and the compiler does not
// check that the two agree. Renaming a class therefore leaves its registered name as it was until
// the string is changed too. A new entry also needs the header that declares its type among the
// includes above.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<MapData>("MapData");
    registry.Add<FeatureUnlocks>("FeatureUnlocks");
    registry.Add<MapSystem>("MapSystem");
    registry.Add<MapResetContent>("MapResetContent");

    registry.Add<PlayerDungeonData>("PlayerDungeonData");
    registry.Add<DungeonBranch>("DungeonBranch");
    registry.Add<DungeonMaster>("DungeonMaster");
    registry.Add<DungeonSystem>("DungeonSystem");
    registry.Add<PNNextDungeonOpen>("PNNextDungeonOpen");
    registry.Add<GlobalDungeonData>("GlobalDungeonData");
    registry.Add<DungeonContent>("DungeonContent");
    registry.Add<DungeonBranchItem>("DungeonBranchItem");
    registry.Add<DungeonSealedBranches>("DungeonSealedBranches");
    registry.Add<DungeonSealedCard>("DungeonSealedCard");
    registry.Add<DungeonBranchContent>("DungeonBranchContent");
    registry.Add<DungeonBranchFloor>("DungeonBranchFloor");
    registry.Add<DungeonFloorPopulator>("DungeonFloorPopulator");
    registry.Add<DungeonBranchStatusSpriteEnumTable>("DungeonBranchStatusSpriteEnumTable");

    registry.Add<MapContent>("MapContent");
    registry.Add<MapRegion>("MapRegion");
    registry.Add<MapRegionCollider>("MapRegionCollider");
    registry.Add<MapOuterLand>("MapOuterLand");
    registry.Add<MapRegionVisual>("MapRegionVisual");
    registry.Add<MapNodeVisual>("MapNodeVisual");
    // The three encounter nodes are entered one by one, while the EncounterNodeBase they share has
    // no entry in this list. Its Segment field reaches them through the Extends call in each
    // node's Describe.
    registry.Add<MapEncounterNode>("MapEncounterNode");
    registry.Add<MinibossEncounterNode>("MinibossEncounterNode");
    registry.Add<MapLoopBossEncounterNode>("MapLoopBossEncounterNode");
    registry.Add<BossMaskVisual>("BossMaskVisual");
    registry.Add<MapMissionPopup>("MapMissionPopup");
    registry.Add<ShardReward>("ShardReward");
    // This class lives outside Korvex::Map, hence the qualified template argument; the registered
    // name leaves the namespace out, as the other entries do.
    registry.Add<Studio::Shop::MapRefreshConfirmation>("MapRefreshConfirmation");
    registry.Add<EncounterTypeSpriteEnumTable>("EncounterTypeSpriteEnumTable");
    registry.Add<QuestgiverSpriteEnumTable>("QuestgiverSpriteEnumTable");
    registry.Add<WinConditionSpriteEnumTable>("WinConditionSpriteEnumTable");

    registry.Add<EndOfActContent>("EndOfActContent");
    registry.Add<EndOfActBlip>("EndOfActBlip");
    registry.Add<EndOfGameContent>("EndOfGameContent");
    registry.Add<SubscribeInput>("SubscribeInput");

    registry.Add<MapKorvexSelect>("MapKorvexSelect");
    registry.Add<EmbarkRefusal>("EmbarkRefusal");
    registry.Add<KorvexSlot>("KorvexSlot");
}

}  // namespace Korvex::Map
