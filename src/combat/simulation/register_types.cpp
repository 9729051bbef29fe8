#include "combat/simulation/register_types.h"

#include "combat/simulation/korvex_ce_system.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Combat {

void RegisterTypes(Engine::TypeRegistry& registry) {
    RegisterEffectTypes(registry);
}

}  // namespace Korvex::Combat
