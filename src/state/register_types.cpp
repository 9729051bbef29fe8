#include "state/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Studio::StateManagement {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Studio::StateManagement
