#include "data/content/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Studio::Data::Content {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Studio::Data::Content
