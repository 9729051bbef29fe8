#include "dialogue/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Studio::Dialogue {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Studio::Dialogue
