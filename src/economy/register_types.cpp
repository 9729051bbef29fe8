#include "economy/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Korvex::Economy {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Korvex::Economy
