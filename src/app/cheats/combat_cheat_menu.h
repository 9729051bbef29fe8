// The testers' shortcuts inside a battle: win or lose a room or the whole encounter at once, print the commands that
// wait to be shown, run the battle at a low frame rate, and fill the reach caches again. A button of the authored menu
// calls each handler; nothing else does. Without MORVANE_DEVELOPMENT the handlers are empty, except `LoadEmptyScene`.
// Lives in the combat scene, beside the simulator it drives.
#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {
class CombatSimulator;
}

namespace Korvex::Cheats {

class CombatCheatMenu : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatCheatMenu>& type);

    /// Every foe of the room falls, and the turns end until the simulator has seen the room won, even a room that
    /// its exit or its rounds win.
    void SkipRoom();
    /// The same in the encounter's last room: the battle ends as won.
    void SkipEncounterVictory();
    /// Every hero falls, and the battle ends as lost.
    void SkipEncounterDefeat();
    /// Prints every command that waits in the buffers to be shown.
    void LogCommands();
    /// Runs the game at `LowFrameRate` frames a second, to see how a battle plays on a slow device.
    void LowFPS();
    /// Back to the device's own frame rate.
    void ResetFPS();
    /// Fills the reach cache of every fighter in the room again.
    void CacheTiles();
    void LoadEmptyScene();

    Engine::Ref<Combat::CombatSimulator> CombatSimulator;

    static constexpr int LowFrameRate = 10;

private:
    /// Whether a battle runs that the commands can act on.
    bool IsFighting() const;
};

}  // namespace Korvex::Cheats
