// What the map asks of the roster, in one place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "heroes/data/character_enums.h"

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Combat {
class Encounter;
class EncounterMaster;
}  // namespace Korvex::Combat

namespace Korvex::Map {

using Hero = std::shared_ptr<Characters::CharacterInstanceData>;

/// The mean rating of the saved team; 0 without a roster.
int SavedTeamRating();
/// Every hero, by id; none without a roster.
std::vector<Hero> RosterHeroes();
Hero RosterHero(int id);
int HeroID(const Characters::CharacterInstanceData& hero);
int HeroRating(const Characters::CharacterInstanceData& hero);
/// The class's name in the player's language.
std::string HeroClassName(const Characters::CharacterInstanceData& hero);
int TeamDisplayRating(const std::vector<int>& team);
/// The mean rating of these heroes, as the map's card weighs the saved team against a mission; 0 without a roster.
int TeamRating(const std::vector<int>& team);
/// Whether a team is too weak for a mission: its mean rating below the mission's target. The map's marker, the
/// mission's card and the team screen all show a mission's power red by this one rule, the first two for the saved
/// team, whose power the map's plate and the card show, and the last for the team being chosen, so that a red figure
/// means the same on every screen.
bool TeamTooWeak(const std::vector<int>& team, const Combat::Encounter& encounter);
/// Whether the team screen shows a hero's own power red against a mission: the hero's rating below the power that the
/// mission's card shows.
bool HeroTooWeak(const Characters::CharacterInstanceData& hero, const Combat::Encounter& encounter);
/// Whether any power shows red for that team against a mission: the team's, on the map and the team screen, or a
/// hero's own, on the team screen. What the mentor says of a lost boss follows this, so that he never calls the power
/// enough where the player saw a red figure.
bool AnyPowerRed(const std::vector<int>& team, const Combat::Encounter& encounter);
/// The colour of a mission's power, and of a team's own, by that rule.
const Engine::Color& PowerColour(const std::vector<int>& team, const Combat::Encounter& encounter,
                                 const Combat::EncounterMaster& master);
/// How many heroes of the roster have a class of that alignment.
int HeroesOfAlignment(CharacterAlignment alignment);

/// The saved team of the roster, -1 for an empty slot.
std::vector<int> SavedTeam();
/// The saved team as the team screen fields it for a mission: its first places, as many as the mission takes.
std::vector<int> SavedTeamFor(const Combat::Encounter& encounter);
void SaveTeam(const std::vector<int>& team);

}  // namespace Korvex::Map
