#include "combat/hud/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Hud {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Korvex::Combat::Hud
