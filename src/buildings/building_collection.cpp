/*
 * Waits for the saved data, fills its gaps from the authored configuration, then indexes the
 * records by state name for lookups. The index shares its record objects with the save, so a
 * change made through one shows in the other. Badges are worked out from the index and the
 * configuration at each request. Code that needs the records waits on `InitialisedWaitHandle`
 * first, since lookups find nothing before that.
 */
#include "buildings/building_collection.h"

#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "core/feature_controller.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/reflect/type.h"

namespace Korvex::Buildings {

using Studio::Core::CoreManager;

void BuildingCollection::Describe(Engine::Type<BuildingCollection>& type) {
    type.Field("BuildingMaster", &BuildingCollection::BuildingMaster, Engine::Required);
}

void BuildingCollection::OnListenerAwake() {
    // Registered before the records are ready, so that others can already find the service and
    // wait on its handle.
    CoreManager::RegisterCoreGameplaySystem(this);
    Initialise().Forget();
}

void BuildingCollection::OnListenerDestroy() {
    // Only the registered instance removes itself, so the end of another one leaves the service in
    // use alone.
    if (CoreManager::Get<BuildingCollection>() == this) CoreManager::DeregisterCoreGameplaySystem(this);
}

// A missing service, configuration or record gives false. Missing map data counts as loop 0, the
// first one.
bool BuildingOpen(const std::string& state) {
    const auto* buildings = CoreManager::Get<BuildingCollection>();
    const BuildingConfig* config =
        buildings && buildings->BuildingMaster ? buildings->BuildingMaster->GetBuildingInfo(state) : nullptr;
    const auto record = buildings ? buildings->GetBuildingData(state) : nullptr;
    const auto map = CoreManager::DB() ? CoreManager::DB()->Get<Map::MapData>() : nullptr;
    return config && config->IsOpen(record.get(), map ? map->LoopIndex.Value() : 0);
}

bool DailyRewardCollectable(const BuildingInitData& record) {
    // A claim made exactly at the start of the day already counts as today's.
    return record.LastDailyClaimTime.Value() < Studio::Core::TimerManager::StartOfDay() &&
           FeatureController::IsFeatureUnlocked(Feature::BuildingRewards);
}

std::shared_ptr<BuildingInitData> BuildingCollection::GetBuildingData(const std::string& state) const {
    return InitData.ValueOr(state);
}

std::vector<std::shared_ptr<BuildingInitData>> BuildingCollection::BuildingList() const {
    std::vector<std::shared_ptr<BuildingInitData>> list;
    for (const auto& [state, record] : InitData) list.push_back(record);
    // Sorts the copy by name, so the result does not depend on the order in which the save lists
    // the records.
    std::ranges::stable_sort(list, {}, [](const auto& record) { return record->State.Value(); });
    return list;
}

// The handle is reset first, so that new waiters wait for the new index. The clearing is needed
// because `Initialise` adds only states that the index lacks, and would otherwise keep records of
// the previous save object.
Engine::Task<> BuildingCollection::Reload() {
    InitialisedWaitHandle.Reset();
    InitData.clear();
    Initialise().Forget();
    co_await InitialisedWaitHandle.WaitAsync();
}

Engine::Task<> BuildingCollection::Initialise() {
    auto& database = *CoreManager::DB();
    co_await database.Await<BuildingData>();
    // The map data is not read here, but code that waited on the handle may go on to call
    // `BuildingOpen`, which takes the campaign loop from it.
    co_await database.Await<Map::MapData>();
    const auto buildings = database.Get<BuildingData>();

    bool added = false;
    for (const BuildingConfig& config : BuildingMaster->BuildingConfigs) {
        // Only gaps are filled. An existing record keeps its levels and claim time, and gains an
        // entry just for a track it lacks.
        auto record = buildings->FindBuilding(config.State);
        if (!record) {
            record = std::make_shared<BuildingInitData>();
            record->State.SetValue(config.State);
            buildings->Buildings_.Add(record);
            added = true;
        }
        for (const UpgradeConfig& track : config.Upgrades) {
            // The member name is the key, the same one that `LevelValue` and `NextUpgradeLevel`
            // look up.
            const std::string name = Engine::EnumName(track.Type);
            if (record->Upgrades.ContainsKey(name)) continue;
            record->Upgrades.Add(name, std::make_shared<BuildingUpgradeData>());
            added = true;
        }
    }
    // One push covers everything added above, and a save that was already complete causes none.
    if (added) database.PushDataChanges();

    for (const auto& record : buildings->Buildings_) {
        // A second record of one state is never made here; the first one stands.
        if (!InitData.Contains(record->State.Value())) InitData.TryAdd(record->State.Value(), record);
    }
    // Done before the handle is set, so that waiters find the badges up to date.
    UpdateNotifications();
    InitialisedWaitHandle.Set();
}

void BuildingCollection::UpdateNotifications() const {
    auto* badges = CoreManager::IGN();
    if (!badges) return;
    // All are cleared before one is raised. If two buildings shared a type, clearing in the second
    // loop could wipe a badge just raised for the other.
    for (const BuildingConfig& config : BuildingMaster->BuildingConfigs)
        badges->Clear(config.RewardCollectionNotificationType);
    for (const auto& [state, record] : InitData) {
        if (!DailyRewardCollectable(*record)) continue;
        // A record whose building is no longer configured stays in the index but raises no badge.
        if (const BuildingConfig* config = BuildingMaster->GetBuildingInfo(state))
            badges->Notify(config->RewardCollectionNotificationType, 0);
    }
}

}  // namespace Korvex::Buildings
