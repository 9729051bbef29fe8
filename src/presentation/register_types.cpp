#include "presentation/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Studio::Presentation {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Studio::Presentation
