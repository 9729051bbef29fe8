// The online classes that content may name.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Studio::Online {

/// Adds the classes of this folder that content may name.
void RegisterTypes(Engine::TypeRegistry& registry);

}  // namespace Studio::Online
