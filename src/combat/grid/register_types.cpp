#include "combat/grid/register_types.h"

#include "combat/grid/range_data.h"
#include "engine/reflect/type_registry.h"

namespace ArenaGrid {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<RangeData>("RangeData");
}

}  // namespace ArenaGrid
