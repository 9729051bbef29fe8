// Parts of the battle HUD that stay in sight while auto-play runs: the turn strip, so that the player watching the
// heroes fight alone still sees whose turn it is. The rest of the HUD steps aside for each blow as it always does. A
// part is held only once the HUD has been shown in the room, and is let go when the room is decided, when auto-play is
// switched off, and while a scripted scene holds the HUD: then it follows the HUD's fades again. It lives on the HUD
// and works on the faders it names, which keep their own fades and locks.
#pragma once

#include "engine/scene/component.h"

namespace Studio::Presentation {
class CanvasGroupFader;
class CanvasGroupFaderGroup;
}  // namespace Studio::Presentation

namespace Korvex::Combat {

class CombatSimulator;
class CombatUIInputSystem;

class ShownWhileAutoPlay : public Engine::Component {
public:
    static void Describe(Engine::Type<ShownWhileAutoPlay>& type);

    Engine::Ref<CombatUIInputSystem> Input;
    /// The HUD's fades.
    Engine::Ref<Studio::Presentation::CanvasGroupFaderGroup> Group;
    /// The parts kept in sight.
    std::vector<Engine::Ref<Studio::Presentation::CanvasGroupFader>> Parts;

    /// Whether the parts are held in sight now.
    bool Holding() const { return Holding_; }

private:
    void OnLateUpdate() override;
    bool RoomDecided();

    Engine::Ref<CombatSimulator> Simulator_;
    bool Searched_ = false;
    bool Holding_ = false;
};

}  // namespace Korvex::Combat
