#include "heroes/register_types.h"

#include "engine/reflect/type_registry.h"
#include "heroes/character_data.h"

namespace Korvex::Characters {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<CharacterData>("CharacterData");
}

}  // namespace Korvex::Characters
