// The words for a hunt's goal, which its card, its team screen and its battle share.
#pragma once

#include <string>

namespace Korvex::Combat {

class Encounter;

/// "Slay the Thorn Warden", or with `exitFirst` the way to the exit before it, in the player's language. A hunt that
/// names no leader speaks of the crowned leader.
std::string LeaderGoal(const Encounter& encounter, bool exitFirst);

}  // namespace Korvex::Combat
