/*
 * Defines the type registration hook, which leaves the registry untouched.
 */
#include "combat/effects/register_types.h"

#include "engine/reflect/type_registry.h"

namespace CombatEffects {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace CombatEffects
