#include "heroes/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Korvex::Characters {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Korvex::Characters
