#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

// TODO: a placeholder for the relay of the HUD's input.
class CombatUIInputSystem : public Engine::Component {
public:
    /// TODO: when it is on, toggle it as the player would, and set the toggle off without notifying.
    void SwitchAutoPlayOff() { AutoPlay = false; }

    bool AutoPlay = false;
};

}  // namespace Korvex::Combat
