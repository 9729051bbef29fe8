// The relay between the HUD's buttons and whoever acts on them: the player's control of a hero subscribes while it
// waits for input, and the presenter listens for auto-play. Found by type in the combat scene.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Toggle;
}

namespace Korvex::Combat {

class AbilityToggle;
class EndTurnButton;

class CombatUIInputSystem : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatUIInputSystem>& type);

    /// Bound to the end-turn button.
    void OnEndTurn();
    /// Bound to the show-range control.
    void OnShowRange();
    /// Bound to the auto-play toggle. Auto-play also speeds the game up.
    void OnAutoPlay();

    /// When it is on: toggles it as the player would, then sets the toggle off without notifying.
    void SwitchAutoPlayOff();

    Engine::Ref<EndTurnButton> TurnEndActionButton;
    Engine::Ref<Combat::AbilityToggle> AbilityToggle;
    Engine::Ref<Engine::Toggle> AutoPlayToggle;
    bool AutoPlay = false;
    Engine::Event<> EndTurnEvent;
    Engine::Event<> AutoPlayEvent;
    Engine::Event<> ShowRangeEvent;

    static constexpr float AutoPlayTimeScale = 1.5f;
};

}  // namespace Korvex::Combat
