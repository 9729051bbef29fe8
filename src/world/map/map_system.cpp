/*
 * Carries the campaign through the hub, map and embark states, and serves as the battle's
 * campaign. The hub loads the region pictures of the save's loop, and leaving it releases them
 * once no transition can be showing them. Opening the campaign starts a data refresh, then holds
 * back input until that refresh ends and the map can be filled. Encounter and picture lookups rest
 * on the encounter master, so they give null until InitialiseAsync has loaded it.
 */
#include "world/map/map_system.h"

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/input_gate.h"
#include "core/services/i_screen_transition.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "presentation/ui/server_wait.h"
#include "state/state_manager.h"
#include "world/hub/hub_camera_drag.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_system.h"
#include "world/map/embark/map_korvex_select.h"
#include "world/map/screen/map_content.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;

void MapSystem::Describe(Engine::Type<MapSystem>& type) {
    type.Field("EncounterMasterRef", &MapSystem::EncounterMasterRef, Engine::Required);
    type.Field("BuildingMaster", &MapSystem::BuildingMaster);
    type.Field("RefreshIntervalHours", &MapSystem::RefreshIntervalHours);
}

void MapSystem::OnListenerAwake() {
    CoreManager::RegisterCoreGameplaySystem(this);
    CoreManager::Provide<Combat::IBattleCampaign>(this);
}

void MapSystem::OnListenerDestroy() {
    // Each registration is withdrawn only while it still points here, so a system that has taken
    // over in the meantime keeps its place.
    if (CoreManager::Get<MapSystem>() == this) CoreManager::DeregisterCoreGameplaySystem(this);
    if (CoreManager::Get<Combat::IBattleCampaign>() == this) CoreManager::Provide<Combat::IBattleCampaign>(nullptr);
}

// Outside a dungeon there is no floor. Inside one, the index is the pending encounter's place in
// the branch: a match on the third entry gives 2, even if the record stands at 4. With no match,
// the record's floor is used.
std::optional<int> MapSystem::DungeonFloor() const {
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    if (PendingEncounterSource != EncounterSource::Dungeon || !dungeons) return std::nullopt;
    // A branch whose floors can all be played again plays the floor that the player picked, which need not be the one
    // that the branch's record has reached; the pending encounter says which it is.
    if (const auto branch = dungeons->CurrentBranchSO()) {
        for (size_t index = 0; index < branch->Encounters.size(); ++index) {
            const auto& floor = branch->Encounters[index];
            if (floor && floor->ID == PendingEncounter) return static_cast<int>(index);
        }
    }
    return dungeons->CurrentFloorIndex();
}

bool MapSystem::BranchReplayable() const {
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    const auto branch = dungeons ? dungeons->CurrentBranchSO() : nullptr;
    return branch && branch->Replayable;
}

bool MapSystem::BranchHasFloorsRemaining() const {
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    return dungeons && dungeons->CurrentBranchHasFloorsRemaining();
}

void MapSystem::PickTrainingBranch() {
    if (auto* dungeons = CoreManager::Get<DungeonSystem>()) dungeons->CurrentBranchID = "BranchTraining";
}

Engine::Task<> MapSystem::InitialiseAsync() {
    // A load already under way for the reference is joined, not started again.
    EncounterMaster = co_await EncounterMasterRef.LoadAssetAsync();
    // After a failure the member is null, which the lookups test for, so they return null and no
    // region pictures are loaded.
    if (!EncounterMaster)
        Engine::Log::Error("MapSystem could not load its encounters from '{}'", EncounterMasterRef.Address());
}

std::shared_ptr<Combat::Encounter> MapSystem::PendingEncounterData() const {
    return EncounterMaster ? EncounterMaster->GetEncounter(PendingEncounter) : nullptr;
}

std::shared_ptr<Engine::Sprite> MapSystem::GetRegionLoadingSprite(EncounterRegionType region) const {
    const Combat::RegionMetaData* meta = EncounterMaster ? EncounterMaster->GetRegionMetaData(region) : nullptr;
    if (!meta) return nullptr;
    // Pictures are keyed by their asset reference, not by region, so one that is still loading or
    // already unloaded is simply not found.
    const auto loaded = std::ranges::find(LoadedRegionBackgrounds, meta->LoadingBackground,
                                          &decltype(LoadedRegionBackgrounds)::value_type::first);
    return loaded == LoadedRegionBackgrounds.end() ? nullptr : loaded->second;
}

Engine::Task<> MapSystem::LoadStateData(State::Campaign) {
    auto* states = StateManager::Instance();
    Content_ = states ? states->GetContentComponent<State::Campaign, MapContent>() : nullptr;
    // Not awaited, so the state change goes on while the data refreshes; the wait starts in
    // OnEnterState.
    RefreshMapDataAsyncVoid().Forget();
    return {};
}

void MapSystem::OnEnterState(State::Campaign, Studio::StateManagement::StateType) {
    TeamIDs.clear();
    if (Buildings::HubCameraDrag* drag = Content() ? Content()->MapDragCamera() : nullptr) {
        const Engine::Vec3 position = drag->Owner().LocalPosition();
        // Only x is restored, from the value saved on the last exit; y and z stay as they are. The
        // clamp comes afterwards so that it works on the restored position.
        drag->Owner().SetLocalPosition({LastMapCameraPositionX, position.y, position.z});
        drag->ClampSoft(true);
    }
    if (MapContent* content = Content()) content->UpdateRefreshTimer();
    WaitForRefreshAsync().Forget();
}

void MapSystem::OnExitState(State::Campaign, Studio::StateManagement::StateType) {
    if (const Buildings::HubCameraDrag* drag = Content() ? Content()->MapDragCamera() : nullptr)
        LastMapCameraPositionX = drag->Owner().LocalPosition().x;
    if (MapContent* content = Content()) content->Cleanup();
}

void MapSystem::OnEnterState(State::Embark, Studio::StateManagement::StateType previousState) {
    ClearEmbarkTeam(previousState);
}

void MapSystem::OnExitState(State::Embark, Studio::StateManagement::StateType nextState) {
    ClearEmbarkTeam(nextState);
}

// Runs on both entry and exit with the state on the other side of the change, so a trip to Inspect
// is skipped in both directions, while a change from or to another state clears the team.
void MapSystem::ClearEmbarkTeam(Studio::StateManagement::StateType otherState) {
    // A look at a hero and back keeps the team that is being chosen.
    if (otherState.Is<State::Inspect>()) return;
    const auto* states = StateManager::Instance();
    if (auto* embark = states ? states->GetContentComponent<State::Embark, MapKorvexSelect>() : nullptr)
        embark->ClearTeam();
}

// The old map is cleared and input is shut off before the wait, so the player cannot act on a map
// about to be replaced. The content is fetched again afterwards, since it may have changed while
// the coroutine was suspended.
Engine::Task<> MapSystem::WaitForRefreshAsync() {
    if (MapContent* content = Content()) content->Clear();
    auto* gate = Studio::Core::EventSystemSingleton::Instance();
    if (gate) gate->Disable();
    co_await MapDataRefreshHandle.WaitAsync();
    if (gate) gate->Enable();
    Studio::Presentation::ServerWait::Hide();
    const auto* db = CoreManager::DB();
    MapContent* content = Content();
    if (content && db) content->PopulateAsyncVoid(db->Get<MapData>()).Forget();
}

Engine::Task<> MapSystem::LoadStateData(State::Hub) {
    return LoadRegionBackgrounds();
}

Engine::Task<> MapSystem::UnloadStateData(State::Hub) {
    // Not awaited: the unload itself waits for the state change to end, so a change that waited
    // for the unload could not finish.
    UnloadBackgroundsWhenIdleAsync().Forget();
    return {};
}

Engine::Task<> MapSystem::LoadRegionBackgrounds() {
    const auto* db = CoreManager::DB();
    const auto map = db ? db->Get<MapData>() : nullptr;
    const auto loop = EncounterMaster && map ? EncounterMaster->GetLoop(map->LoopIndex.Value()) : nullptr;
    // A save whose act has no record still reaches the hub, with no pictures to show.
    if (!loop) co_return;

    // Regions may share a kind, so each kind is listed once: 3, 5, 3 with a boss of kind 5 leaves
    // 3 and 5, and at most two loads.
    std::vector<EncounterRegionType> kinds;
    for (const auto& region : loop->EncounterRegions) {
        if (region && std::ranges::count(kinds, region->EncounterRegionType) == 0)
            kinds.push_back(region->EncounterRegionType);
    }
    if (std::ranges::count(kinds, loop->BossEncounterRegionType) == 0) kinds.push_back(loop->BossEncounterRegionType);

    std::vector<Engine::Task<>> loads;
    for (const EncounterRegionType kind : kinds) {
        if (const Combat::RegionMetaData* meta = EncounterMaster->GetRegionMetaData(kind))
            loads.push_back(LoadRegionBackground(*meta));
    }
    co_await Engine::WhenAll(std::move(loads));
}

// Taken by value, so the coroutine keeps its own copy across the wait. An earlier entry for the
// same picture is dropped first, so that a later visit to the hub does not leave the lookup a
// stale one to find.
Engine::Task<> MapSystem::LoadRegionBackground(Combat::RegionMetaData region) {
    std::erase_if(LoadedRegionBackgrounds, [&](const auto& entry) { return entry.first == region.LoadingBackground; });
    auto reference = region.LoadingBackground;
    if (!reference.IsValid()) co_return;
    auto sprite = co_await reference.LoadAssetAsync();
    LoadedRegionBackgrounds.emplace_back(std::move(reference), std::move(sprite));
}

Engine::Task<> MapSystem::UnloadBackgroundsWhenIdleAsync() {
    // A transition that is still showing one of the pictures keeps it until it has finished.
    co_await Engine::WaitUntil([] {
        const auto* transition = CoreManager::ScreenTransition();
        return !StateManager::IsChangingState() && !(transition && transition->IsTransitionActive());
    });
    UnloadAllLoadingBackgrouds();
}

void MapSystem::UnloadAllLoadingBackgrouds() {
    // The references are released before the list is cleared, because the list holds the ones that
    // were loaded.
    for (auto& [reference, sprite] : LoadedRegionBackgrounds) reference.ReleaseAsset();
    LoadedRegionBackgrounds.clear();
}

}  // namespace Korvex::Map
