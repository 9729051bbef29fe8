#include "world/hub/register_types.h"

#include "engine/reflect/type_registry.h"
#include "world/hub/building_data.h"

namespace Korvex::Buildings {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<BuildingData>("BuildingData");
}

}  // namespace Korvex::Buildings
