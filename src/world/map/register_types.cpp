#include "world/map/register_types.h"

#include "engine/reflect/type_registry.h"
#include "world/map/map_data.h"
#include "world/map/map_system.h"

namespace Korvex::Map {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<MapData>("MapData");
    registry.Add<MapSystem>("MapSystem");
}

}  // namespace Korvex::Map
