// Parts of the battle HUD that stay in sight while the rest of it steps aside for each blow: the mission panel all
// through a room, so that the round, the room and the goal are not lost while the foes act, and the turn strip while
// auto-play runs, and while a foe acts, so that the player watching the heroes fight alone, or the foes strike, still
// sees whose turn it is. A part is held only once the HUD has been shown in the room, and is let go when the room is
// decided, while a scripted scene holds the HUD, and, for the strip, when auto-play is switched off and a hero acts:
// then it follows the HUD's fades again. The other way round, the action buttons stay out of sight while auto-play
// runs: they are the last hero's that the player led, not those of the hero whom the game now plays, and they take no
// finger. It lives on the HUD and works on the faders it names, which keep their own fades and locks.
#pragma once

#include "engine/scene/component.h"

namespace Studio::Presentation {
class CanvasGroupFader;
class CanvasGroupFaderGroup;
}  // namespace Studio::Presentation

namespace Korvex::Combat {

class CombatSimulator;
class CombatUIInputSystem;

class StaysInSight : public Engine::Component {
public:
    static void Describe(Engine::Type<StaysInSight>& type);

    Engine::Ref<CombatUIInputSystem> Input;
    /// The HUD's fades.
    Engine::Ref<Studio::Presentation::CanvasGroupFaderGroup> Group;
    /// The parts kept in sight through the room.
    std::vector<Engine::Ref<Studio::Presentation::CanvasGroupFader>> Always;
    /// The parts kept in sight while auto-play runs.
    std::vector<Engine::Ref<Studio::Presentation::CanvasGroupFader>> WhileAutoPlay;
    /// The parts kept in sight while a foe acts.
    std::vector<Engine::Ref<Studio::Presentation::CanvasGroupFader>> WhileFoesAct;
    /// The parts kept out of sight while auto-play runs.
    std::vector<Engine::Ref<Studio::Presentation::CanvasGroupFader>> AwayWhileAutoPlay;

private:
    using Parts = std::vector<Engine::Ref<Studio::Presentation::CanvasGroupFader>>;

    void OnLateUpdate() override;
    bool RoomDecided();
    void Hold(const Parts& parts, bool wanted, bool& holding);
    void KeepAway(bool wanted);

    Engine::Ref<CombatSimulator> Simulator_;
    bool Searched_ = false;
    bool HudWasAway_ = false;
    bool HoldingAlways_ = false;
    bool HoldingForAutoPlay_ = false;
    bool HoldingForFoes_ = false;
    bool KeptAway_ = false;
};

}  // namespace Korvex::Combat
