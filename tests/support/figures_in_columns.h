// Figures that hide one another in part, seen from the battle's camera.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "support/game_fixture.h"

namespace Korvex::Combat {
class CombatSimulator;
}

namespace Testing {

/// Each figure that one standing right before it, in its column and nearer the camera, covers in part, as the battle's
/// camera draws them now; named with the one before it ("Cutthroat at 4,2 behind Vesna Quill at 4,1").
std::vector<std::string> FiguresHalfHidden(const Korvex::Combat::CombatSimulator& simulator);

/// The real game from its first scene at the screen size that the test is given, for looking at where the figures of
/// its battles stand.
class FiguresApartFixture : public GameFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    FiguresApartFixture();

    /// The battle that is loaded; throws without one.
    Korvex::Combat::CombatSimulator& Simulator();

    /// Looks at the field once the camera has settled, and records what is covered there.
    void Look(const std::string& moment);

    /// What the looks found, each named with its moment.
    std::vector<std::string> Found_;
};

}  // namespace Testing
