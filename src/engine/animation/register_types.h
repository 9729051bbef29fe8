// The animation classes that content may name.
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace Engine
