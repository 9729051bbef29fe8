// Figures that hide one another in part, seen from the battle's camera.
#pragma once

#include <string>
#include <vector>

namespace Korvex::Combat {
class CombatSimulator;
}

namespace Testing {

/// Each figure that one standing right before it, in its column and nearer the camera, covers in part, as the battle's
/// camera draws them now; named with the one before it ("Cutthroat at 4,2 behind Vesna Quill at 4,1").
std::vector<std::string> FiguresHalfHidden(const Korvex::Combat::CombatSimulator& simulator);

}  // namespace Testing
