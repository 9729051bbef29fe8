// What the battle's rules ask of the player's controls, which the HUD's input system implements: to turn auto-play
// off, and to show an ability's use spent. A battle that nobody watches has no controls, and the rules ask nothing.
#pragma once

#include "engine/base/object.h"

namespace Korvex::Combat {

class CombatUIInputSystem;

class ICombatInput {
public:
    virtual ~ICombatInput() = default;

    /// The controls of the loaded scenes; null when there are none.
    static ICombatInput* Find();

    /// The controls as the presentation knows them, which it reads through the rules' records.
    virtual Engine::Ref<CombatUIInputSystem> InputSystem() = 0;
    virtual void SwitchAutoPlayOff() = 0;
    /// After an ability: the ability's toggle shows one use fewer.
    virtual void SpendAbilityUse() = 0;
};

}  // namespace Korvex::Combat
