#include "core/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Studio::Core {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Studio::Core
