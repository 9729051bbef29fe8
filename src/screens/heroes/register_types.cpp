#include "screens/heroes/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Korvex::HeroScreens {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Korvex::HeroScreens
