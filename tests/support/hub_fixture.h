#pragma once

#include "support/game_fixture.h"

namespace Testing {

/// The real game with all of its services, launched by a returning player and resting in the hub.
///
/// A derived fixture's constructor can set `SavePatch` to start from something other than the default save.
class HubFixture : public GameFixture {
protected:
    HubFixture();
    void SetUp() override;

    /// Launches the game unless it is running, and waits until the loading screen has gone.
    void ReachHub();

    /// JSON that is merged into the default save, after the town's guide is marked seen; null removes a member.
    std::string SavePatch = "{}";
};

}  // namespace Testing
