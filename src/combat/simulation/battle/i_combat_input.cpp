/*
 * Looks the controls up anew in the loaded scenes, caching nothing.
 */
#include "combat/simulation/battle/i_combat_input.h"

#include "engine/scene/world.h"

namespace Korvex::Combat {

ICombatInput* ICombatInput::Find() {
    return Engine::Scenes().FindComponent<ICombatInput>();
}

}  // namespace Korvex::Combat
