// What a battle that the tutorial stages asks of it: to play the tutorial's timeline on once the battle is over. The
// tutorial's combat controller implements it, and the simulator names that controller in content; a battle with none
// ends as any other does.
#pragma once

namespace Korvex::Combat {

class ITutorialBattle {
public:
    virtual ~ITutorialBattle() = default;

    /// Plays the timeline on from where it stands.
    virtual void EndCombat() = 0;
};

}  // namespace Korvex::Combat
