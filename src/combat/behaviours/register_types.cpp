#include "combat/behaviours/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Behaviours {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Korvex::Combat::Behaviours
