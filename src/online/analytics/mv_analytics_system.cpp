/*
 * Builds the parameter lists of the game's own events and hands them to the base class, whose
 * EventCustomMultipleParameters names, filters and logs them. It also overrides GetLevel, so the
 * level that the base reports, as a user property and with purchases, follows the map's loop. The
 * object is registered under its own type as well as the base's, and both registrations have to be
 * undone together.
 */
#include "online/analytics/mv_analytics_system.h"

#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"

namespace Studio::Analytics {
namespace {

using Core::CoreManager;

// The keys are only suffixes: TrackLoopCompleted puts the hero's number in front of each. A
// missing perk or ability is sent as "None" but a missing faction as "none", which a
// case-sensitive filter tells apart.
Platform::CloudFields HeroParameters(const TrackedHero& hero) {
    return {{"Class", hero.ClassID},
            {"Quality", Engine::EnumName(hero.Quality)},
            {"Perk", hero.PerkID.value_or("None")},
            {"PerkLevel", hero.PerkLevel},
            {"Ability", hero.AbilityID.value_or("None")},
            {"AbiityLevel", hero.AbilityLevel},
            {"WeaponLevel", hero.WeaponLevel},
            {"ArmourLevel", hero.ArmourLevel},
            {"Faction", hero.FactionID.value_or("none")},
            {"Rating", hero.Rating},
            {"MissionsPlayedThisLoop", hero.MissionsThisLoop}};
}

}  // namespace

// The base call registers the object as AnalyticsSystem and as the reward tracker. Without it,
// only callers that ask for this derived type would find the object.
void MvAnalyticsSystem::OnWake() {
    AnalyticsSystem::OnWake();
    CoreManager::RegisterCoreGameplaySystem<MvAnalyticsSystem>(this);
}

void MvAnalyticsSystem::OnDestroy() {
    AnalyticsSystem::OnDestroy();
    CoreManager::DeregisterCoreGameplaySystem<MvAnalyticsSystem>(this);
}

// Gives 0 when there is no database or no map record yet, so it can be called before a save is
// loaded. The map is read at each call, so the result follows the current loop.
int MvAnalyticsSystem::GetLevel() const {
    const auto map = CoreManager::DB() ? CoreManager::DB()->Get<Korvex::Map::MapData>() : nullptr;
    return map ? map->LoopIndex.Value() : 0;
}

void MvAnalyticsSystem::TrackCharacterSpent(std::string className, std::string quality, std::string state,
                                            std::string purpose) {
    EventCustomMultipleParameters(TrackingEvent::CharacterSpent,
                                  {{"class", className}, {"quality", quality}, {"state", state}, {"purpose", purpose}});
}

void MvAnalyticsSystem::TrackBuildingUpgraded(std::string building, std::string upgradeType, int currentLoop,
                                              int topThreeRatingSummed, int sessionPlaytime,
                                              int minutesSinceFirstSession) {
    EventCustomMultipleParameters(TrackingEvent::BuildingUpgraded,
                                  {{"building", building},
                                   {"upgradeType", upgradeType},
                                   {"currentLoop", currentLoop},
                                   {"topThreeRatingSummed", topThreeRatingSummed},
                                   {"sessionPlaytime", sessionPlaytime},
                                   {"minutesSinceFirstSession", minutesSinceFirstSession}});
}

void MvAnalyticsSystem::TrackTutorialEvent(std::string eventID) {
    EventCustomMultipleParameters(TrackingEvent::TutorialEvent, {{"eventID", eventID}});
}

void MvAnalyticsSystem::TrackEncounterAttempted(std::string encounterID, std::string progress, int previousAttempts,
                                                int teamRating, int sessionPlaytime, int minutesSinceFirstSession,
                                                int totalSessions, int drags, int taps, int turns, bool replay) {
    // The counts go out as numbers, but replay goes out as the text "True" or "False".
    EventCustomMultipleParameters(TrackingEvent::EncounterAttempted,
                                  {{"encounterID", encounterID},
                                   {"progress", progress},
                                   {"previousAttempts", previousAttempts},
                                   {"teamRating", teamRating},
                                   {"sessionPlaytime", sessionPlaytime},
                                   {"minutesSinceFirstSession", minutesSinceFirstSession},
                                   {"totalSessions", totalSessions},
                                   {"drags", drags},
                                   {"taps", taps},
                                   {"turns", turns},
                                   {"replay", replay ? "True" : "False"}});
}

// Sends one flat event for the whole loop, because a parameter holds a single value and not a
// list. Each hero adds 11 entries to the 6 general ones, so two heroes make 28, before any
// cohorts. With no heroes, only the general ones are sent.
void MvAnalyticsSystem::TrackLoopCompleted(int loopIndex, int totalHCSpent, int charactersGained, int sessionPlaytime,
                                           int minutesSinceFirstSession, int totalSessions,
                                           std::span<const TrackedHero> characters) {
    std::vector<TrackingParam> parameters{{"loopIndex", loopIndex},
                                          {"totalHCSpent", totalHCSpent},
                                          {"charactersGained", charactersGained},
                                          {"sessionPlaytime", sessionPlaytime},
                                          {"minutesSinceFirstSession", minutesSinceFirstSession},
                                          {"totalSessions", totalSessions}};
    for (size_t index = 0; index < characters.size(); ++index) {
        for (const auto& [suffix, value] : HeroParameters(characters[index])) {
            // Numbers start at 1 and follow the order of the span: the hero at index 0 gives
            // char1Class, char1Quality and so on. A caller that reorders the heroes changes which
            // number each one is reported under.
            parameters.emplace_back(fmt::format("char{}{}", index + 1, suffix), value);
        }
    }
    EventCustomMultipleParameters(TrackingEvent::LoopCompleted, std::move(parameters));
}

void MvAnalyticsSystem::TrackEndOfGameEvent(std::string option) {
    EventCustomMultipleParameters(TrackingEvent::EndOfGameSelection, {{"option", option}});
}

}  // namespace Studio::Analytics
