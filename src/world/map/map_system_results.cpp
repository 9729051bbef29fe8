// Battle results, recorded where the battle was picked. Every result is also reported to analytics.
#include <fmt/format.h>

#include "combat/simulation/encounters/encounter_master.h"
#include "core/retry.h"
#include "core/services/i_accounts_manager.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "data/save/records/player_data.h"
#include "economy/shop/i_shop.h"
#include "engine/base/log.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "online/analytics/mv_analytics_system.h"
#include "platform/cloud/functions.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_system.h"
#include "world/map/map_system.h"
#include "world/map/roster_queries.h"

namespace Korvex::Map {

using Combat::EncounterType;
using Studio::Core::CoreManager;
using Studio::Data::Database::PlayerData;
using Studio::Data::Database::PlayerStatType;

namespace {

/// What every report of a result shares, apart from the encounter's own figures.
struct Attempt {
    // The structure is filled by position, and the three counts below are all ints: swapping
    // turns, taps and drags in an initialiser would compile and misreport them.
    std::string EncounterID;
    std::string Progress;
    // The count before this battle, so a first try reports 0.
    int PreviousAttempts = 0;
    // Set for a campaign node that was already won; the dungeon paths pass false.
    bool Replay = false;
    int Turns = 0;
    int Taps = 0;
    int Drags = 0;
    /// A dungeon floor reports the branch's team; anything else the saved campaign team.
    std::optional<std::vector<int>> Team;
};

// Three rooms cleared give "3 rooms"; a win puts "Victory" in the same field.
std::string LossProgress(int rooms) {
    return fmt::format("{0} rooms", rooms);
}

// Without analytics or a database the report is dropped, and the result is still recorded by the
// caller. Missing player data reports zeros rather than holding the report back.
void Track(const Attempt& attempt) {
    auto* analytics = CoreManager::Get<Studio::Analytics::MvAnalyticsSystem>();
    const auto* db = CoreManager::DB();
    if (!analytics || !db) return;
    const auto player = db->Get<PlayerData>();
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    const int teamRating = attempt.Team ? (roster ? roster->GetTeamRating(*attempt.Team) : 0) : SavedTeamRating();
    // The call takes drags, taps and turns in the reverse of their order in Attempt.
    analytics->TrackEncounterAttempted(attempt.EncounterID, attempt.Progress, attempt.PreviousAttempts, teamRating,
                                       Studio::Core::TimerManager::SessionTimeMinutes(),
                                       player ? player->MinutesSinceFirstSession() : 0,
                                       player ? player->GetStat(PlayerStatType::Sessions) : 0, attempt.Drags,
                                       attempt.Taps, attempt.Turns, attempt.Replay);
}

// Flattens a hero into plain ids and levels. A part the hero lacks leaves its id empty, and a hero
// without InitData reports no missions.
Studio::Analytics::TrackedHero Tracked(const Characters::CharacterInstanceData& hero) {
    Studio::Analytics::TrackedHero tracked;
    tracked.ClassID = hero.ClassData ? hero.ClassData->ID : std::string();
    tracked.Quality = hero.Quality;
    if (hero.PerkData) tracked.PerkID = hero.PerkData->ID;
    tracked.PerkLevel = hero.PerkLevel;
    if (hero.AbilityData) tracked.AbilityID = hero.AbilityData->ID;
    tracked.AbilityLevel = hero.AbilityLevel;
    tracked.WeaponLevel = hero.WeaponLevel;
    tracked.ArmourLevel = hero.ArmourLevel;
    if (hero.FactionData) tracked.FactionID = hero.FactionData->ID;
    tracked.Rating = hero.Rating;
    tracked.MissionsThisLoop = hero.InitData ? hero.InitData->MissionsThisLoop.Value() : 0;
    return tracked;
}

// Must run before the boss win changes anything: the heroes' missions for this loop are read here
// and are reset right afterwards.
void TrackLoopCompleted(int loopIndex) {
    auto* analytics = CoreManager::Get<Studio::Analytics::MvAnalyticsSystem>();
    const auto* db = CoreManager::DB();
    if (!analytics || !db) return;
    const auto player = db->Get<PlayerData>();
    const auto stat = [&](PlayerStatType type) { return player ? player->GetStat(type) : 0; };
    std::vector<Studio::Analytics::TrackedHero> top;
    if (const auto* roster = CoreManager::Get<Characters::CharacterCollection>()) {
        for (const auto& hero : roster->GetTopXCharacters(6)) top.push_back(Tracked(*hero));
    }
    analytics->TrackLoopCompleted(loopIndex, stat(PlayerStatType::HCSpent), stat(PlayerStatType::CharactersGained),
                                  Studio::Core::TimerManager::SessionTimeMinutes(),
                                  player ? player->MinutesSinceFirstSession() : 0, stat(PlayerStatType::Sessions), top);
}

/// The loop's region of that kind, when it lists the encounter.
bool RegionLists(const Combat::EncounterLoop& loop, EncounterRegionType kind, const std::string& id) {
    return std::ranges::any_of(loop.EncounterRegions, [&](const auto& region) {
        return region && region->EncounterRegionType == kind && std::ranges::count(region->Encounters, id) != 0;
    });
}

}  // namespace

// Routes by the source of the pick, not by the encounter, as the same id may be fought from
// different places. Test and dialogue battles record and report nothing. The id is taken by value,
// so the coroutine keeps its own copy while suspended.
Engine::Task<> MapSystem::CompleteEncounter(std::string encounterID, int turns, int taps, int drags) {
    switch (PendingEncounterSource) {
        case EncounterSource::Campaign:
            co_await CompleteEncounterCampaign(encounterID, turns, taps, drags);
            break;
        case EncounterSource::Dungeon:
            co_await CompleteEncounterDungeon(encounterID, turns, taps, drags);
            break;
        case EncounterSource::Test:
        case EncounterSource::Dialogue:
            break;
    }
}

Engine::Task<> MapSystem::LoseEncounter(std::string encounterID, int turns, int rooms, int taps, int drags) {
    switch (PendingEncounterSource) {
        case EncounterSource::Campaign:
            co_await LoseEncounterCampaign(encounterID, turns, rooms, taps, drags);
            break;
        case EncounterSource::Dungeon:
            co_await LoseEncounterDungeon(encounterID, turns, rooms, taps, drags);
            break;
        case EncounterSource::Test:
        case EncounterSource::Dialogue:
            break;
    }
}

// Tries three cases in turn: the boss of the current loop, which ends the loop; a miniboss, which
// completes its region; and an ordinary node on the map. Nothing is recorded if the record or the
// encounter cannot be found.
Engine::Task<> MapSystem::CompleteEncounterCampaign(std::string encounterID, int turns, int taps, int drags) {
    auto* db = CoreManager::DB();
    if (!db || !EncounterMaster) co_return;
    const auto mapData = co_await db->Await<MapData>();
    const auto encounter = EncounterMaster->GetEncounter(encounterID);
    if (!mapData || !encounter) co_return;
    Attempt attempt{encounterID, "Victory", 0, false, turns, taps, drags};

    // The type alone is not enough: a boss other than the one saved for this loop must not end it.
    if (encounter->Type == EncounterType::Boss && encounterID == mapData->BossEncounterID.Value()) {
        attempt.PreviousAttempts = mapData->BossEncounterAttempts.Value();
        // Both reports come before the index moves on, so they carry the loop just finished.
        Track(attempt);
        TrackLoopCompleted(mapData->LoopIndex.Value());
        int lastLoop = 0;
        // Finds the highest loop number, which caps the index. If it is 4, a win in loop 4 gives
        // min(4, 5) = 4, and the last loop is played again.
        for (const auto& loop : EncounterMaster->Loops) {
            if (loop) lastLoop = std::max(lastLoop, loop->Loop);
        }
        mapData->LoopIndex.SetValue(std::min(lastLoop, mapData->LoopIndex.Value() + 1));
        // The old regions stay in the record for now. This flag makes the next
        // RefreshMapDataAsyncVoid rebuild them for the new index.
        mapData->LoopComplete.SetValue(true);
        // The level is one above the index just stored: beating the boss of loop 0 moves the index
        // to 1 and sets level 2.
        if (const auto player = db->Get<PlayerData>()) player->SetLevel(mapData->LoopIndex.Value() + 1);
        LastMapCameraPositionX = 0;
        if (const auto heroes = db->Get<Characters::CharacterData>()) heroes->ResetMissionsOnCharacters();
        // The shop offers the bundle of the act now reached.
        if (auto* shop = CoreManager::Shop()) co_await shop->RefreshBundleDataAsync();
        db->PushDataChanges();
        co_return;
    }

    const auto loop = EncounterMaster->GetLoop(mapData->LoopIndex.Value());
    if (!loop) co_return;
    for (const auto& region : mapData->MapRegions.ToVector()) {
        // A miniboss has no entry among the active encounters, so its region is found through the
        // catalogue's list.
        if (encounter->Type == EncounterType::Miniboss && RegionLists(*loop, region->Region.Value(), encounterID)) {
            region->IsComplete.SetValue(true);
            // A miniboss has no node position, hence -1; an ordinary node passes its own position
            // and false instead.
            region->PendingCompleteData = PendingEncounterCompletionData{encounterID, -1, true};
            attempt.PreviousAttempts = region->MiniBossAttempts.Value();
            Track(attempt);
            LastMapCameraPositionX = 0;
            break;
        }
        const auto node = region->ActiveEncounters.Find(
            [&](const MapEncounterData& entry) { return entry.EncounterID.Value() == encounterID; });
        if (!node) continue;
        attempt.PreviousAttempts = node->AttemptedCount.Value();
        // Read before Completed is set below, or a first win would be reported as a replay.
        attempt.Replay = node->Completed.Value();
        Track(attempt);
        // A replay is reported but changes nothing on the map, so the region screen gets no second
        // completion to show.
        if (!node->Completed.Value()) {
            node->New = true;
            node->Completed.SetValue(true);
            region->PendingCompleteData =
                PendingEncounterCompletionData{encounterID, node->PositionIndex.Value(), false};
            // CandidatesFor reads this list: the win keeps a story or challenge encounter from
            // being placed here again, and it can unlock others in any region.
            region->CompletedEncounters.AddAndWrap(encounterID);
            db->PushDataChanges();
        }
        // The first region that holds the encounter takes the result; later ones are not searched.
        break;
    }
    db->PushDataChanges();
}

// Searches in the same order as the win, but only raises the attempt counter of whatever was
// fought. Nothing is marked complete, so the encounter stays open.
Engine::Task<> MapSystem::LoseEncounterCampaign(std::string encounterID, int turns, int rooms, int taps, int drags) {
    auto* db = CoreManager::DB();
    if (!db || !EncounterMaster) co_return;
    const auto mapData = co_await db->Await<MapData>();
    const auto encounter = EncounterMaster->GetEncounter(encounterID);
    if (!mapData || !encounter) co_return;
    Attempt attempt{encounterID, LossProgress(rooms), 0, false, turns, taps, drags};

    if (encounter->Type == EncounterType::Boss && encounterID == mapData->BossEncounterID.Value()) {
        attempt.PreviousAttempts = mapData->BossEncounterAttempts.Value();
        Track(attempt);
        // Not pushed here: the change of state that leaves the results screen saves it.
        mapData->BossEncounterAttempts.SetValue(attempt.PreviousAttempts + 1);
        co_return;
    }

    const auto loop = EncounterMaster->GetLoop(mapData->LoopIndex.Value());
    if (!loop) co_return;
    for (const auto& region : mapData->MapRegions.ToVector()) {
        if (encounter->Type == EncounterType::Miniboss && RegionLists(*loop, region->Region.Value(), encounterID)) {
            attempt.PreviousAttempts = region->MiniBossAttempts.Value();
            Track(attempt);
            // Kept on the region, so it adds up over the whole loop, while a node's own count
            // starts again when a refresh places a new record.
            region->MiniBossAttempts.SetValue(attempt.PreviousAttempts + 1);
            break;
        }
        const auto node = region->ActiveEncounters.Find(
            [&](const MapEncounterData& entry) { return entry.EncounterID.Value() == encounterID; });
        if (!node) continue;
        attempt.PreviousAttempts = node->AttemptedCount.Value();
        attempt.Replay = node->Completed.Value();
        Track(attempt);
        // Losing a replay of a node already won counts as well.
        node->AttemptedCount.SetValue(attempt.PreviousAttempts + 1);
        break;
    }
    db->PushDataChanges();
}

namespace {

// Each environment has its own cloud function. A value outside the three gives an empty name, on
// which the caller skips the call.
std::string_view DungeonFloorFunctionName(Studio::Core::OnlineEnvironment env) {
    switch (env) {
        case Studio::Core::OnlineEnvironment::DEV:
            return "completeDungeonFloorDev";
        case Studio::Core::OnlineEnvironment::QA:
            return "completeDungeonFloorQa";
        case Studio::Core::OnlineEnvironment::LIVE:
            return "completeDungeonFloorLive";
    }
    return {};
}

}  // namespace

// Records a floor won in the current branch, in a fixed order: report, server, then the saved
// record. The report goes first because it needs the attempt count that is reset at the end.
Engine::Task<> MapSystem::CompleteEncounterDungeon(std::string encounterID, int turns, int taps, int drags) {
    auto* db = CoreManager::DB();
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    if (!db || !dungeons || !EncounterMaster || !EncounterMaster->GetEncounter(encounterID)) co_return;
    const auto record = dungeons->CurrentBranch();
    const auto branch = dungeons->CurrentBranchSO();
    if (!record || !branch) co_return;
    Attempt attempt{encounterID, "Victory",        record->CurrentFloorAttempts.Value(), false, turns, taps,
                    drags,       record->GetTeam()};
    Track(attempt);

    // Progress goes by the first floor with that encounter, so a floor won again leaves the same index.
    const auto floor = std::ranges::find_if(
        branch->Encounters, [&](const auto& encounter) { return encounter && encounter->ID == encounterID; });
    // The index equals the number of floors won, which is also the position of the next one.
    // Winning the third floor finds position 2 and gives 3. A replayable branch, or an encounter
    // the branch does not list, keeps its index.
    const int floorIndex = record->FloorIndex.Value();
    const int reached = floor != branch->Encounters.end() && !branch->Replayable
                            ? static_cast<int>(floor - branch->Encounters.begin()) + 1
                            : floorIndex;

    // The server's count goes first: the floor is saved as won only once the count has it, so a call that keeps
    // failing does not leave a floor spent with its rewards unpaid.
    const auto* accounts = CoreManager::AccountsManager();
    const std::string_view functionName = DungeonFloorFunctionName(CoreManager::Env());
    // A replayable branch makes no progress, so there is nothing to count on the server.
    if (!branch->Replayable && accounts && !functionName.empty()) {
        if (const auto function = accounts->GetProjectCloudFunction(std::string(functionName))) {
            // The floor is sent counting from zero: for the third floor, reached is 3 and 2 is
            // sent.
            Platform::CloudFields payload{{"branch", branch->ID}, {"floor", static_cast<int64_t>(reached - 1)}};
            // The lambda captures by reference, which holds because the call is awaited here and
            // the locals live in the coroutine frame until it ends. Each try sends the same
            // payload.
            co_await Studio::Core::AsyncExtensions::ExponentialFallOff(
                [&] { return function->CallAsync(payload); }, Studio::Core::ErrorType::CloudFunctionCall,
                "CompleteEncounterDungeon", Studio::Core::AsyncExtensions::RemoteAttempts, "CompleteEncounterDungeon");
        }
    }

    record->FloorIndex.SetValue(reached);
    // The counter belongs to the floor now being tried, so it starts again after a win, in a
    // replayable branch too.
    record->CurrentFloorAttempts.SetValue(0);
    record->CompletedFloorTimestamp.SetValue(Studio::Core::TimerManager::GetTime());
    db->PushDataChanges();
}

// Leaves the floor index alone, so the same floor is fought again. Two losses and then a win
// report 0, 1 and 2 previous attempts, after which the win sets the counter back to 0.
Engine::Task<> MapSystem::LoseEncounterDungeon(std::string encounterID, int turns, int rooms, int taps, int drags) {
    auto* db = CoreManager::DB();
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    const auto record = dungeons ? dungeons->CurrentBranch() : nullptr;
    if (!db || !record) co_return;
    Attempt attempt{encounterID, LossProgress(rooms), record->CurrentFloorAttempts.Value(), false, turns, taps,
                    drags,       record->GetTeam()};
    Track(attempt);
    record->CurrentFloorAttempts.SetValue(attempt.PreviousAttempts + 1);
    db->PushDataChanges();
}

}  // namespace Korvex::Map
