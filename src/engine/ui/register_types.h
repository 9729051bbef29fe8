// The interface classes that content may name.
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterInterfaceTypes(TypeRegistry& registry);

}  // namespace Engine
