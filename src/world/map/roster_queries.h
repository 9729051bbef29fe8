// What the map asks of the roster, in one place while the roster grows.
#pragma once

#include <memory>
#include <vector>

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Map {

using Hero = std::shared_ptr<Characters::CharacterInstanceData>;

/// The mean rating of the saved team.
/// TODO: ask the roster, once it rates heroes; until then every encounter reads as above the team.
int SavedTeamRating();

/// TODO: the roster's own queries, once it holds the player's heroes.
std::vector<Hero> RosterHeroes();
Hero RosterHero(int id);
int HeroID(const Characters::CharacterInstanceData& hero);
int HeroRating(const Characters::CharacterInstanceData& hero);
int TeamDisplayRating(const std::vector<int>& team);

/// The saved team of the roster: "|" and the id, for each slot in order, -1 for an empty one.
std::vector<int> SavedTeam();
void SaveTeam(const std::vector<int>& team);

}  // namespace Korvex::Map
