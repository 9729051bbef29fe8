// The engine's classes that content may name.
#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the classes of this folder that content may name.
void RegisterTypes(TypeRegistry& registry);

}  // namespace Engine
