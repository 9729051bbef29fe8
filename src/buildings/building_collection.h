// The service that holds the player's building records for the rest of the game. At start it gives every configured
// building a record and every configured track an entry, saves what it added, and raises the daily-reward badges.
// A component of the first scene, because start-up waits for it before any town exists; found as
// `CoreManager::Get<BuildingCollection>()`. The records belong to the `BuildingData` save object.
#pragma once

#include "core/core_manager.h"
#include "engine/base/ordered_map.h"
#include "state/listener_handler_component.h"

namespace Korvex::Buildings {

class BuildingInitData;
class BuildingMaster;

/// Whether the building's daily reward waits to be collected: last claimed before today, with the building rewards
/// unlocked. The town's reward marker asks the same, through `BuildingCollectNotification::CanCollect`.
bool DailyRewardCollectable(const BuildingInitData& record);

/// Whether the building is unlocked for the current act, and revealed where it must be: whether its screen serves the
/// player. False until the records are ready.
bool BuildingOpen(const std::string& state);

class BuildingCollection : public Studio::StateManagement::ListenerHandlerComponent,
                           public Studio::Core::ICoreSystem<BuildingCollection> {
public:
    static void Describe(Engine::Type<BuildingCollection>& type);

    /// Null for a state without a record, and until the records are ready.
    std::shared_ptr<BuildingInitData> GetBuildingData(const std::string& state) const;
    /// Every record, by state name; a new list at each call.
    std::vector<std::shared_ptr<BuildingInitData>> BuildingList() const;

    /// Builds the index again from the current save object, and completes when it is ready.
    Engine::Task<> Reload();
    /// Raises the badge of every building whose daily reward waits and clears the others. Start-up raises them once;
    /// the town asks again as it is entered and at midnight, since rewards come due with the act that opens them and
    /// with each new day while the game runs.
    void UpdateNotifications() const;

    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    /// Set when the records are ready.
    Engine::AsyncManualResetEvent InitialisedWaitHandle;

private:
    void OnListenerAwake() override;
    void OnListenerDestroy() override;

    Engine::Task<> Initialise();

    Engine::OrderedMap<std::string, std::shared_ptr<BuildingInitData>> InitData;
};

}  // namespace Korvex::Buildings
