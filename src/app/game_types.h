#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Korvex {

/// Adds every class that the game's content may name.
void RegisterGameTypes(Engine::TypeRegistry& registry);

/// A registry of just those.
const Engine::TypeRegistry& GameTypes();

}  // namespace Korvex
