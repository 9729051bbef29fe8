#include "combat/visuals/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Visuals {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Korvex::Combat::Visuals
