#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

// TODO: a placeholder for the link between the tutorial's timeline and its battle.
class FTUECombatController : public Engine::Component {
public:
    void EndCombat() {}
};

}  // namespace Korvex::Combat
