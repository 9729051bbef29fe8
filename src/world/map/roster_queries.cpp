#include "world/map/roster_queries.h"

#include <charconv>

#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "engine/base/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;

int SavedTeamRating() { return 0; }

std::vector<Hero> RosterHeroes() { return {}; }

Hero RosterHero(int id) {
    auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    return roster ? roster->GetCharacterInstanceData(id) : nullptr;
}

int HeroID(const Characters::CharacterInstanceData& hero) { return hero.InitData ? hero.InitData->ID.Value() : -1; }

int HeroRating(const Characters::CharacterInstanceData&) { return 0; }

int TeamDisplayRating(const std::vector<int>&) { return 0; }

std::vector<int> SavedTeam() {
    const auto* db = CoreManager::DB();
    const auto heroes = db ? db->Get<Characters::CharacterData>() : nullptr;
    std::vector<int> team;
    if (!heroes) return team;
    for (const std::string& part : Engine::Split(heroes->Team.Value(), '|')) {
        int id = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        if (error == std::errc() && end == part.data() + part.size() && !part.empty()) team.push_back(id);
    }
    return team;
}

void SaveTeam(const std::vector<int>& team) {
    const auto* db = CoreManager::DB();
    const auto heroes = db ? db->Get<Characters::CharacterData>() : nullptr;
    if (!heroes) return;
    std::string text;
    for (const int id : team) text += "|" + std::to_string(id);
    heroes->Team.SetValue(text);
}

}  // namespace Korvex::Map
