// What the results say of a battle lost because every hero fell: how far the heroes came against what the mission
// asked. The end-of-mission screen shows it; it reads the battle and keeps nothing.
#pragma once

#include <string>

namespace Korvex::Combat {

class CombatSimulator;

/// A foe at no more than this share of its health counts as all but beaten, and the foes of the mission's last room
/// as all but beaten at no more than this share of their health together.
inline constexpr float NearlyBeatenShare = 0.25f;

/// The words in the player's language. Where the mission's goal is a leader, they speak of that leader: not yet
/// reached, or standing with what health it had left. Otherwise of the foes still standing. "It was close" is said
/// only of a leader, or of the foes of the mission's last room, left with no more than `NearlyBeatenShare` of their
/// health.
std::string HeroesFellWords(const CombatSimulator& battle);

}  // namespace Korvex::Combat
