// The map's refresh: a loop (act) starts with one record per region, and each slot of the day places the region's
// encounters anew: the next story encounters whose prerequisites are won, otherwise one challenge, and fillers.
#include <cmath>

#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_extensions.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/base/log.h"
#include "heroes/character_data.h"
#include "world/map/map_system.h"

namespace Korvex::Map {

using Combat::EncounterType;
using Studio::Core::CoreManager;
namespace Timers = Studio::Core::TimerManager;

namespace {

/// Where an encounter stood before the refresh: it keeps its place if it is placed again.
struct Placement {
    std::string EncounterID;
    int PositionIndex = 0;
};

// An id the catalogue does not resolve is of no type, so it drops out of every candidate list
// instead of failing later.
bool IsOfType(const Combat::EncounterMaster& master, const std::string& id, EncounterType type) {
    const auto encounter = master.GetEncounter(id);
    return encounter && encounter->Type == type;
}

// Looks through the region records of the loop in progress. RefreshLoop clears those records, so a
// win from an earlier loop no longer meets a prerequisite.
bool IsCompletedAnywhere(const MapData& mapData, const std::string& id) {
    return mapData.MapRegions.Find(
               [&](const MapRegionData& region) { return region.CompletedEncounters.ContainsValue(id); }) != nullptr;
}

/// What a refresh may place in a region, each list in the order in which it is taken.
struct Candidates {
    /// Those not won in the region whose prerequisites are won anywhere, in story order.
    std::vector<std::string> Progressions;
    /// Those not won in the region, shuffled.
    std::vector<std::string> Challenges;
    /// Shuffled; they may be won again.
    std::vector<std::string> Fillers;
};

Candidates CandidatesFor(const Combat::EncounterMaster& master, const MapRegionData& region,
                         const Combat::EncounterRegion& source, const MapData& mapData) {
    // A win in another region does not count here: a story encounter listed by two regions can
    // still be placed in the second.
    const auto notCompletedHere = [&](const std::string& id) { return !region.CompletedEncounters.ContainsValue(id); };
    Candidates candidates;
    for (const std::string& id : source.Encounters) {
        if (notCompletedHere(id) && IsOfType(master, id, EncounterType::Progression))
            candidates.Progressions.push_back(id);
        if (notCompletedHere(id) && IsOfType(master, id, EncounterType::Challenge)) candidates.Challenges.push_back(id);
        if (IsOfType(master, id, EncounterType::Filler)) candidates.Fillers.push_back(id);
    }
    // Stable, so encounters that share a ProgressionIndex keep the catalogue's order. Each id in
    // the list has passed IsOfType, hence the dereference without a null check.
    std::ranges::stable_sort(candidates.Progressions, {},
                             [&](const std::string& id) { return master.GetEncounter(id)->ProgressionIndex; });
    // An encounter without prerequisites stays, as all_of is true for an empty list.
    std::erase_if(candidates.Progressions, [&](const std::string& id) {
        return !std::ranges::all_of(master.GetEncounter(id)->Prerequisites,
                                    [&](const std::string& needed) { return IsCompletedAnywhere(mapData, needed); });
    });
    Studio::Core::CoreExtensions::Shuffle(candidates.Challenges);
    Studio::Core::CoreExtensions::Shuffle(candidates.Fillers);
    return candidates;
}

}  // namespace

// The event is reset before the first await, so whoever waits on it cannot read a half-built map.
// It is set at the end even without a database, a map record or a catalogue; otherwise those
// waiters would hang.
Engine::Task<> MapSystem::RefreshMapDataAsyncVoid() {
    MapDataRefreshHandle.Reset();
    auto* db = CoreManager::DB();
    if (db) {
        co_await db->Await<Characters::CharacterData>();
        const auto mapData = co_await db->Await<MapData>();
        if (mapData && EncounterMaster) {
            // A finished or empty loop is rebuilt first. RefreshLoop sets the last reset time to
            // 0, so ShouldRefresh then holds and the new regions are filled in the same call. If
            // the catalogue has no such loop, RefreshLoop returns false and nothing is placed.
            const bool loopGoesOn = mapData->MapRegions.OccupiedCount() > 0 && !mapData->LoopComplete.Value();
            if ((loopGoesOn || RefreshLoop(*mapData)) && ShouldRefresh(*mapData)) RefreshMapDaily(*mapData);
        }
    }
    MapDataRefreshHandle.Set();
}

// Compares the last reset with the start of the current slot. With 8 hours at 17:30, 63000 s /
// 28800 s rounds down to slot 2, which began at 16:00: a reset at 15:00 is due again, one at 16:05
// is not.
bool MapSystem::ShouldRefresh(const MapData& mapData) const {
    int hours = RefreshIntervalHours;
    // Slots are counted from the start of each day, so they fit only if the interval divides 24.
    // Testing for zero first keeps the modulo from dividing by it.
    if (hours <= 0 || 24 % hours != 0) {
        Engine::Log::Error("MapSystem.RefreshIntervalHours must be a factor of 24");
        hours = 24;
    }
    const double period = hours * 3600.0;
    const double startOfDay = Timers::StartOfDay();
    const auto slot = std::floor(static_cast<float>(Timers::GetTime() - startOfDay) / static_cast<float>(period));
    return mapData.LastMapResetTime.Value() < startOfDay + static_cast<double>(slot) * period;
}

// Counts whole periods since midnight and measures to the end of the current one. With 8 hours at
// 17:30 the slot is 2, the next begins at 24:00, and 6 h 30 min remain. Exactly on a boundary the
// answer is a full period, not zero.
std::chrono::milliseconds MapSystem::NextRefreshTime() const {
    using namespace std::chrono;
    const milliseconds period = hours(RefreshIntervalHours);
    const Studio::Core::DateTime now = Timers::UtcNow();
    const auto midnight = floor<days>(now);
    if (period.count() <= 0) return now - now;
    const auto slot = (now - midnight) / period;
    return duration_cast<milliseconds>(midnight + period * (slot + 1) - now);
}

// Wipes the state of the old loop and adds one empty record per region of the loop at LoopIndex.
// The index itself was already advanced when the boss was beaten. The caller must have checked
// that EncounterMaster is loaded.
bool MapSystem::RefreshLoop(MapData& mapData) const {
    mapData.LoopComplete.SetValue(false);
    mapData.LastMapResetTime.SetValue(0);
    mapData.BossEncounterID.Unset();
    mapData.BossEncounterAttempts.SetValue(0);
    mapData.MapRegions.Clear();
    auto* db = CoreManager::DB();
    if (db) db->PushDataChanges();

    const auto loop = EncounterMaster->GetLoop(mapData.LoopIndex.Value());
    // The map is left without regions, so the next refresh finds an occupied count of 0 and tries
    // the rebuild again.
    if (!loop) return false;
    mapData.BossEncounterID.SetValue(loop->BossEncounter);
    for (const auto& region : loop->EncounterRegions) {
        if (!region) continue;
        auto record = std::make_shared<MapRegionData>();
        record->Region.SetValue(region->EncounterRegionType);
        mapData.MapRegions.Add(record);
    }
    if (db) db->PushDataChanges();
    return true;
}

void MapSystem::RefreshMapDaily(MapData& mapData) const {
    mapData.LastMapResetTime.SetValue(Timers::GetTime());
    const auto loop = EncounterMaster->GetLoop(mapData.LoopIndex.Value());
    if (!loop) return;
    for (const auto& region : mapData.MapRegions.ToVector()) {
        const auto matching = std::ranges::find_if(loop->EncounterRegions, [&](const auto& entry) {
            return entry && entry->EncounterRegionType == region->Region.Value();
        });
        // A saved region whose kind the loop does not list keeps its encounters as they are.
        if (matching != loop->EncounterRegions.end()) RefreshMapRegion(*region, **matching, mapData);
    }
}

void MapSystem::RefreshMapRegion(MapRegionData& region, const Combat::EncounterRegion& matchingRegionData,
                                 MapData& mapData) const {
    auto* db = CoreManager::DB();
    if (db) db->PushDataChanges();
    const Combat::EncounterMaster& master = *EncounterMaster;

    // Positions and finished places must be noted before the list is cleared, since the new
    // records are matched against them.
    std::vector<int> completedPositions;
    std::vector<Placement> previous;
    for (const auto& entry : region.ActiveEncounters) {
        if (entry->Completed.Value()) completedPositions.push_back(entry->PositionIndex.Value());
        previous.push_back({entry->EncounterID.Value(), entry->PositionIndex.Value()});
    }
    region.ActiveEncounters.Clear();

    auto [progressions, challenges, fillers] = CandidatesFor(master, region, matchingRegionData, mapData);

    // An encounter placed again returns to its old position unless one placed earlier in this
    // refresh has taken it; then it gets a free one like any newcomer. A filler won at position 3
    // and drawn again stays at 3 and counts as new.
    const auto place = [&](const std::string& id) {
        auto record = std::make_shared<MapEncounterData>();
        record->EncounterID.SetValue(id);
        const auto before = std::ranges::find(previous, id, &Placement::EncounterID);
        const int position = before != previous.end() && region.IsPositionFree(before->PositionIndex)
                                 ? before->PositionIndex
                                 : region.GetPositionIndex(matchingRegionData.TotalNonMinibossNodeSlots);
        record->PositionIndex.SetValue(position);
        // The region screen reveals the newcomer where the finished encounter stood.
        record->New = std::ranges::count(completedPositions, position) != 0;
        region.ActiveEncounters.Add(record);
    };
    const auto placedProgressions = [&] {
        return std::ranges::count_if(region.ActiveEncounters, [&](const std::shared_ptr<MapEncounterData>& entry) {
            return IsOfType(master, entry->EncounterID.Value(), EncounterType::Progression);
        });
    };

    // A challenge is placed only if no story encounter is available at all. With 5 nodes, 2
    // progressions per refresh and 3 available, slots 0 and 1 take progressions and 2 to 4
    // fillers; with none available, slot 0 takes a challenge and the rest fillers. Once the
    // fillers run out, the remaining slots stay empty.
    bool progressionMode = !progressions.empty();
    bool oneChallengeMode = !progressionMode && !challenges.empty();
    for (int slot = 0;; ++slot) {
        // The bound is read on every pass, as the catalogue may be replaced meanwhile.
        const Combat::RegionMetaData* meta = master.GetRegionMetaData(region.Region.Value());
        if (!meta || slot >= meta->NodeCount) break;
        if (progressionMode) {
            place(progressions.front());
            progressions.erase(progressions.begin());
            // Tested after placing, so an available story encounter gets in even when the limit is
            // 0.
            progressionMode = !progressions.empty() && placedProgressions() < matchingRegionData.ProgressionsPerRefresh;
        } else if (oneChallengeMode) {
            oneChallengeMode = false;
            place(challenges.front());
        } else if (!fillers.empty()) {
            place(fillers.front());
            fillers.erase(fillers.begin());
        }
    }
    if (db) db->PushDataChanges();
}

// True once some region has a finished encounter on the map and its catalogue entry lists a
// filler. Reads what the database has at hand without awaiting it, and answers false when the
// record, catalogue or loop is absent.
bool MapSystem::CanRefreshMap() const {
    const auto* db = CoreManager::DB();
    const auto mapData = db ? db->Get<MapData>() : nullptr;
    const auto loop = mapData && EncounterMaster ? EncounterMaster->GetLoop(mapData->LoopIndex.Value()) : nullptr;
    if (!loop) return false;
    for (const auto& region : mapData->MapRegions) {
        const auto matching = std::ranges::find_if(loop->EncounterRegions, [&](const auto& entry) {
            return entry && entry->EncounterRegionType == region->Region.Value();
        });
        if (matching == loop->EncounterRegions.end()) continue;
        if (!region->ActiveEncounters.Find([](const MapEncounterData& entry) { return entry.Completed.Value(); }))
            continue;
        if (std::ranges::any_of((*matching)->Encounters, [&](const std::string& id) {
                return IsOfType(*EncounterMaster, id, EncounterType::Filler);
            }))
            return true;
    }
    return false;
}

}  // namespace Korvex::Map
