#include "data/save/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Studio::Data::Database {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Studio::Data::Database
