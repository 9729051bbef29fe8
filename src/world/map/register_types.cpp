#include "world/map/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Korvex::Map {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Korvex::Map
