/*
 * Answers the map's questions about heroes and the team from two sources: the live
 * CharacterCollection for ratings and hero instances, and the saved CharacterData for the team's
 * ids. Both are fetched afresh on each call, and a missing one yields an empty or zero answer. The
 * rules that compare power with an encounter build on TeamRating and HeroRating, so the colour and
 * the yes-or-no answers agree.
 */
#include "world/map/roster_queries.h"

#include <algorithm>

#include "heroes/character_factory.h"

#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;

namespace {

// May be null, so callers here test it before use.
Characters::CharacterCollection* Roster() {
    return CoreManager::Get<Characters::CharacterCollection>();
}

std::shared_ptr<Characters::CharacterData> Saved() {
    const auto* db = CoreManager::DB();
    return db ? db->Get<Characters::CharacterData>() : nullptr;
}

}  // namespace

int SavedTeamRating() {
    const auto* roster = Roster();
    return roster ? roster->GetTeamRating() : 0;
}

std::vector<Hero> RosterHeroes() {
    const auto* roster = Roster();
    return roster ? roster->CharacterList() : std::vector<Hero>();
}

Hero RosterHero(int id) {
    const auto* roster = Roster();
    return roster ? roster->GetCharacterInstanceData(id) : nullptr;
}

// Gives -1 for a hero without InitData, the same number that marks an empty slot in a team.
int HeroID(const Characters::CharacterInstanceData& hero) {
    return hero.InitData ? hero.InitData->ID.Value() : -1;
}

int HeroRating(const Characters::CharacterInstanceData& hero) {
    return hero.Rating;
}

std::string HeroClassName(const Characters::CharacterInstanceData& hero) {
    return Characters::ClassNameOf(hero);
}

int TeamDisplayRating(const std::vector<int>& team) {
    const auto* roster = Roster();
    return roster ? roster->GetTeamDisplayRating(team) : 0;
}

int TeamRating(const std::vector<int>& team) {
    const auto* roster = Roster();
    return roster ? roster->GetTeamRating(team) : 0;
}

// The test is strict: against a target of 100, a team at 100 passes and one at 99 is too weak.
// Without a roster the rating is 0, which falls short of any positive target.
bool TeamTooWeak(const std::vector<int>& team, const Combat::Encounter& encounter) {
    return TeamRating(team) < encounter.TargetRating;
}

// Measures against DisplayRating, not the TargetRating used for the team, so a team can pass while
// one of its heroes fails.
bool HeroTooWeak(const Characters::CharacterInstanceData& hero, const Combat::Encounter& encounter) {
    return HeroRating(hero) < encounter.DisplayRating();
}

bool AnyPowerRed(const std::vector<int>& team, const Combat::Encounter& encounter) {
    if (TeamTooWeak(team, encounter)) return true;
    return std::ranges::any_of(team, [&](int id) {
        const Hero hero = RosterHero(id);
        // Ids for which the roster gives no hero are passed over.
        return hero && HeroTooWeak(*hero, encounter);
    });
}

// The result refers to a colour inside master, so it must not be kept longer than master lives.
const Engine::Color& PowerColour(const std::vector<int>& team, const Combat::Encounter& encounter,
                                 const Combat::EncounterMaster& master) {
    return TeamTooWeak(team, encounter) ? master.DifficultEncounterColour : master.NormalEncounterColour;
}

int HeroesOfAlignment(CharacterAlignment alignment) {
    int count = 0;
    for (const Hero& hero : RosterHeroes()) {
        const auto* data = hero ? hero->FilterableAlignment() : nullptr;
        if (data && data->Alignment == alignment) ++count;
    }
    return count;
}

std::vector<int> SavedTeam() {
    const auto heroes = Saved();
    return heroes ? heroes->GetTeam() : std::vector<int>();
}

// Empty slots count as places: {4, -1, 7, 2} for an encounter of two gives {4, -1}. A shorter team
// is not padded, and a negative CharacterCount leaves the team whole.
std::vector<int> SavedTeamFor(const Combat::Encounter& encounter) {
    std::vector<int> team = SavedTeam();
    if (encounter.CharacterCount >= 0 && team.size() > static_cast<std::size_t>(encounter.CharacterCount))
        team.resize(static_cast<std::size_t>(encounter.CharacterCount));
    return team;
}

void SaveTeam(const std::vector<int>& team) {
    if (const auto heroes = Saved()) heroes->SetTeam(team);
}

}  // namespace Korvex::Map
