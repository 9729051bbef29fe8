#include "combat/scene/register_types.h"

#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Presenter {

void RegisterTypes([[maybe_unused]] Engine::TypeRegistry& registry) {}

}  // namespace Korvex::Combat::Presenter
