#include "online/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Studio::Online {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Studio::Online
