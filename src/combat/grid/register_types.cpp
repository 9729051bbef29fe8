#include "combat/grid/register_types.h"

#include "engine/reflect/type_registry.h"

namespace ArenaGrid {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace ArenaGrid
