/*
 * Pairs the types of the town and its buildings with fixed text names in the engine's type
 * registry. One function holds the whole list, which mixes the buildings' data and reward
 * configuration with the components of the town scene, such as the navigation bars, the colliders
 * and the upgrade markers. It creates no objects and keeps no state of its own.
 */
#include "world/hub/register_types.h"

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "buildings/upgrade_tiers.h"
#include "engine/reflect/type_registry.h"
#include "world/hub/building_collect_notification.h"
#include "world/hub/building_collider.h"
#include "world/hub/building_controller.h"
#include "world/hub/building_heading_tap.h"
#include "world/hub/building_slot.h"
#include "world/hub/building_state_root_component.h"
#include "world/hub/buildings/cohort_crematorium_reward_config.h"
#include "world/hub/buildings/crematorium_rewards.h"
#include "world/hub/hub_building_reveal_vfx_controller.h"
#include "world/hub/hub_camera_drag.h"
#include "world/hub/hub_controller.h"
#include "world/hub/hub_ui.h"
#include "world/hub/nav_bar.h"
#include "world/hub/unfinished_battle_notice.h"
#include "world/hub/upgrade_blip.h"

namespace Korvex::Buildings {

// Each name is the class name without its namespace, so two classes of the same name from
// different namespaces would ask for the same entry. The name is a plain string: renaming a class
// in C++ does not change it.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<BuildingData>("BuildingData");
    registry.Add<BuildingCollection>("BuildingCollection");
    registry.Add<BuildingHeading>("BuildingHeading");
    registry.Add<BuildingMaster>("BuildingMaster");
    registry.Add<CrematoriumRewardConfig>("CrematoriumRewardConfig");
    // The class sits in the nested namespace Cohorts, which its registered name leaves out.
    registry.Add<Cohorts::CohortCrematoriumRewardConfig>("CohortCrematoriumRewardConfig");
    registry.Add<ForgeConfig>("ForgeConfig");
    registry.Add<GuildConfig>("GuildConfig");
    registry.Add<HubController>("HubController");
    registry.Add<HubCameraDrag>("HubCameraDrag");
    registry.Add<HubUI>("HubUI");
    registry.Add<UnfinishedBattleNotice>("UnfinishedBattleNotice");
    registry.Add<BuildingController>("BuildingController");
    registry.Add<NavBarButton>("NavBarButton");
    registry.Add<MinorStateBarController>("MinorStateBarController");
    registry.Add<NavBarController>("NavBarController");
    registry.Add<BarracksRootComponent>("BarracksRootComponent");
    registry.Add<BuildingStateRootComponent>("BuildingStateRootComponent");
    registry.Add<BuildingCollider>("BuildingCollider");
    registry.Add<BuildingHeadingTap>("BuildingHeadingTap");
    registry.Add<BuildingSlot>("BuildingSlot");
    registry.Add<HubBuildingRevealVFXController>("HubBuildingRevealVFXController");
    // Both marker types belong to the enclosing namespace Korvex, so they need no qualifier here.
    registry.Add<UpgradeBlip>("UpgradeBlip");
    registry.Add<UpgradeBlipVFX>("UpgradeBlipVFX");
    registry.Add<BuildingCollectNotification>("BuildingCollectNotification");
    registry.Add<BuildingCollectParticleSystem>("BuildingCollectParticleSystem");
}

}  // namespace Korvex::Buildings
