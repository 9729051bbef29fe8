#include "world/hub/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Korvex::Buildings {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Korvex::Buildings
