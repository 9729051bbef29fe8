// The way from the town to the team selection of a new player's first mission, as tests of the screens on that way
// take it.
#pragma once

#include "support/game_fixture.h"

namespace Testing {

/// From the town over the war map and the first mission's card, up to its team selection with both slots shown.
inline void ChooseTheFirstMissionsTeam(GameFixture& game) {
    Drive::Play(game, R"(
        go to state Campaign
        wait 4
        tap L0_R1_Progression_1_Priestess_Tutorial
        wait object Mission
        tap SelectTeam
        wait state Embark
        wait object Slot1 within 2
    )");
}

}  // namespace Testing
