#include "world/hub/register_types.h"

#include "engine/reflect/type_registry.h"
#include "world/hub/building_data.h"
#include "world/hub/hub_controller.h"

namespace Korvex::Buildings {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<BuildingData>("BuildingData");
    registry.Add<HubController>("HubController");
}

}  // namespace Korvex::Buildings
