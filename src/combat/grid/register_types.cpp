/*
 * Adds the grid's range asset and its cell, entity and system types to the given registry, each
 * under its own class name.
 */
#include "combat/grid/register_types.h"

#include "combat/grid/grid_components.h"
#include "combat/grid/range_data.h"
#include "engine/reflect/type_registry.h"

namespace ArenaGrid {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<RangeData>("RangeData");
    registry.Add<GridCellComponent>("GridCellComponent");
    registry.Add<GridEntityComponent>("GridEntityComponent");
    registry.Add<GridSystem>("GridSystem");
    registry.Add<GridSystemPopulator>("GridSystemPopulator");
}

}  // namespace ArenaGrid
