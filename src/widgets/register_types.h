#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Korvex::Widgets {

/// Adds the classes of this folder that content may name.
void RegisterTypes(Engine::TypeRegistry& registry);

}  // namespace Korvex::Widgets
