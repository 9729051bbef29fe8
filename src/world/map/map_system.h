// The campaign map service, in the persistent scene. It owns the encounter catalogue, keeps the saved map up to date,
// records battle results in it, and carries the chosen encounter and team from the map to the battle.
#pragma once

#include <chrono>

#include "combat/simulation/encounters/i_battle_campaign.h"
#include "combat/simulation/references.h"
#include "core/core_manager.h"
#include "core/encounter_region_type.h"
#include "engine/async/signals.h"
#include "state/listener_handler_component.h"

namespace Engine {
class Sprite;
}

namespace Korvex::Combat {
class Encounter;
class EncounterRegion;
struct RegionMetaData;
}  // namespace Korvex::Combat

namespace Korvex::Buildings {
class BuildingMaster;
}

namespace Korvex::Map {

class MapContent;
class MapData;
class MapRegionData;

/// Where a battle was picked, which decides how its result is recorded.
ENGINE_ENUM(EncounterSource, Campaign, Dungeon, Test, Dialogue);

class MapSystem : public Studio::StateManagement::ListenerHandlerComponent,
                  public Studio::Core::ICoreSystem<MapSystem>,
                  public Combat::IBattleCampaign,
                  public Studio::StateManagement::IStateDataHandler<State::Hub>,
                  public Studio::StateManagement::IStateDataHandler<State::Campaign>,
                  public Studio::StateManagement::IStateHandler<State::Campaign>,
                  public Studio::StateManagement::IStateHandler<State::Embark> {
public:
    static void Describe(Engine::Type<MapSystem>& type);

    /// Loads the catalogue; start-up awaits it before anything reads the map.
    Engine::Task<> InitialiseAsync();

    /// The encounter named by `PendingEncounter`, or null.
    std::shared_ptr<Combat::Encounter> PendingEncounterData() const;
    /// The loading picture of a region kind, while the hub has it loaded; else null.
    std::shared_ptr<Engine::Sprite> GetRegionLoadingSprite(EncounterRegionType region) const;

    /// Empties the map screen, blocks input until the saved map is up to date, and then draws it again.
    Engine::Task<> WaitForRefreshAsync();
    Engine::Task<> LoadRegionBackgrounds();
    void UnloadAllLoadingBackgrouds();

    // Refresh and generation, in map_system_refresh.cpp

    /// Brings the saved map up to date; `MapDataRefreshHandle` is set again when it is.
    Engine::Task<> RefreshMapDataAsyncVoid();
    /// Whether the current slot of the day has not been regenerated yet.
    bool ShouldRefresh(const MapData& mapData) const;
    /// The time left until the next slot begins.
    std::chrono::milliseconds NextRefreshTime() const;
    /// Whether a paid refresh would change anything.
    bool CanRefreshMap() const;

    // Results, in map_system_results.cpp. The end-of-mission screen awaits them before it pays anything.

    Engine::Task<> CompleteEncounter(std::string encounterID, int turns, int taps, int drags) override;
    /// `rooms` is the number of rooms cleared before the loss.
    Engine::Task<> LoseEncounter(std::string encounterID, int turns, int rooms, int taps, int drags) override;

    // What the battle reads of the pick.

    const Combat::EncounterMaster* Encounters() const override { return EncounterMaster.get(); }
    const std::string& PendingEncounterID() const override { return PendingEncounter; }
    const std::vector<int>& Team() const override { return TeamIDs; }
    const Combat::AssetReferenceEncounterTheme& PendingTheme() const override { return PendingEncounterThemeAssetRef; }
    std::optional<int> DungeonFloor() const override;
    bool PickedOnMap() const override { return PendingEncounterSource == EncounterSource::Campaign; }
    bool PickedInDungeon() const override { return PendingEncounterSource == EncounterSource::Dungeon; }
    bool BranchReplayable() const override;
    bool BranchHasFloorsRemaining() const override;
    void PickTrainingBranch() override;

    /// Null while the map screen is not loaded.
    MapContent* Content() const { return Content_.Get(); }

    /// Set while the saved map is up to date: unset during every refresh, and before the first.
    Engine::AsyncManualResetEvent MapDataRefreshHandle;
    /// Null until start-up has loaded it; never released.
    std::shared_ptr<Combat::EncounterMaster> EncounterMaster;

    Combat::AssetReferenceEncounterMaster EncounterMasterRef;
    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;

    /// The battle to be fought next, and the ids of the heroes who go into it; -1 is an empty slot. Each writer
    /// overwrites what it owns, and nobody clears them: after a battle they still describe it.
    std::vector<int> TeamIDs;
    std::string PendingEncounter;
    Combat::AssetReferenceEncounterTheme PendingEncounterThemeAssetRef;
    EncounterSource PendingEncounterSource = EncounterSource::Campaign;
    EncounterRegionType PendingEncounterRegion{};
    std::string PendingEncounterNodeID;
    std::string PendingEncounterNodeDesc;

    /// Where the map camera was left; only in memory.
    float LastMapCameraPositionX = 0;
    /// Must divide 24.
    int RefreshIntervalHours = 24;
    std::vector<std::pair<Engine::AssetReferenceT<Engine::Sprite>, std::shared_ptr<Engine::Sprite>>>
        LoadedRegionBackgrounds;

private:
    void OnListenerAwake() override;
    void OnListenerDestroy() override;

    Engine::Task<> LoadStateData(State::Hub) override;
    Engine::Task<> UnloadStateData(State::Hub) override;

    Engine::Task<> LoadStateData(State::Campaign) override;
    Engine::Task<> UnloadStateData(State::Campaign) override { return {}; }
    void OnEnterState(State::Campaign, Studio::StateManagement::StateType previousState) override;
    void OnExitState(State::Campaign, Studio::StateManagement::StateType nextState) override;
    void OnEnterState(State::Embark, Studio::StateManagement::StateType previousState) override;
    void OnExitState(State::Embark, Studio::StateManagement::StateType nextState) override;

    Engine::Task<> LoadRegionBackground(Combat::RegionMetaData region);
    static void ClearEmbarkTeam(Studio::StateManagement::StateType otherState);
    Engine::Task<> UnloadBackgroundsWhenIdleAsync();

    // Refresh steps
    bool RefreshLoop(MapData& mapData) const;
    void RefreshMapDaily(MapData& mapData) const;
    void RefreshMapRegion(MapRegionData& region, const Combat::EncounterRegion& matchingRegionData,
                          MapData& mapData) const;

    // Result paths
    Engine::Task<> CompleteEncounterCampaign(std::string encounterID, int turns, int taps, int drags);
    Engine::Task<> CompleteEncounterDungeon(std::string encounterID, int turns, int taps, int drags);
    Engine::Task<> LoseEncounterCampaign(std::string encounterID, int turns, int rooms, int taps, int drags);
    Engine::Task<> LoseEncounterDungeon(std::string encounterID, int turns, int rooms, int taps, int drags);

    Engine::Ref<MapContent> Content_;
};

}  // namespace Korvex::Map
