#include "world/hub/register_types.h"

#include "engine/reflect/type_registry.h"
#include "world/hub/buildings/building_collection.h"
#include "world/hub/buildings/building_config.h"
#include "world/hub/buildings/building_data.h"
#include "world/hub/buildings/upgrade_tiers.h"
#include "world/hub/hub_controller.h"

namespace Korvex::Buildings {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<BuildingData>("BuildingData");
    registry.Add<BuildingCollection>("BuildingCollection");
    registry.Add<BuildingHeading>("BuildingHeading");
    registry.Add<BuildingMaster>("BuildingMaster");
    registry.Add<ForgeConfig>("ForgeConfig");
    registry.Add<GuildConfig>("GuildConfig");
    registry.Add<HubController>("HubController");
}

}  // namespace Korvex::Buildings
