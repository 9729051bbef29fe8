/*
 * Carries the town from data load to unload and works out which badges stand over it. Loading
 * fills a map of stages and then records where the camera starts; later lookups of a stage or its
 * camera go through that map, so they find nothing before it is filled or after unloading empties
 * it. Entering the hub runs the badge checks, which work out their answers anew and keep no counts
 * here, and then puts the camera back at the recorded place. Entry may also arm midnight timers,
 * whose handles are kept so that leaving can cancel them.
 */
#include "world/hub/hub_controller.h"

#include "buildings/building_collection.h"
#include "core/items/game_object_type.h"
#include "core/startup/loading_screen.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/inbox_data.h"
#include "economy/currency/currency_bar.h"
#include "economy/daily_login/daily_login_system.h"
#include "economy/inbox/inbox.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_content.h"
#include "engine/reflect/type.h"
#include "engine/render/drawing.h"
#include "heroes/hero_shards.h"
#include "heroes/rolls/character_rollables.h"
#include "online/badges/i_ig_notifications_system.h"
#include "state/state_manager.h"
#include "widgets/mini_scene.h"
#include "world/hub/building_controller.h"
#include "world/hub/hub_camera_drag.h"
#include "world/map/dungeons/branch_data.h"

namespace Korvex::Buildings {

using Studio::Core::CoreManager;
using Studio::InGameNotifications::IGNType;
using Studio::StateManagement::StateManager;
using Studio::StateManagement::StateType;

namespace {

/// Raises the badge only where its rule holds, so a check that finds nothing leaves it cleared.
void SetBadge(IGNType type, bool raised, int number = 0) {
    auto* badges = CoreManager::IGN();
    if (!badges) return;
    badges->Clear(type);
    if (raised) badges->Notify(type, number);
}

}  // namespace

void HubController::Describe(Engine::Type<HubController>& type) {
    type.Extends<SceneStateController>();
    type.Field("Loading", &HubController::Loading);
    type.Field("SummonConfig", &HubController::SummonConfig);
}

Widgets::MiniScene* HubController::GetMiniScene(const std::string& state) const {
    const Engine::Ref<Widgets::MiniScene>* found = MiniScenes.Find(state);
    return found ? found->Get() : nullptr;
}

// Starts from an empty map, so that a second call keeps no stage from an earlier one. Where two
// stages name the same state, the one that `FindComponents` lists first stays and the later one is
// passed over.
void HubController::CollectMiniScenes() {
    MiniScenes.clear();
    for (Widgets::MiniScene* stage : Engine::Scenes().FindComponents<Widgets::MiniScene>()) {
        if (!MiniScenes.Contains(stage->State)) MiniScenes[stage->State] = stage;
    }
}

void HubController::Report(float progress) const {
    if (Loading) Loading->Progress(progress);
}

// Null both when no stage serves the state and when its stage has no camera, so callers need only
// one check.
const Engine::Camera* HubController::StageCamera(const std::string& state) const {
    const Widgets::MiniScene* stage = GetMiniScene(state);
    return stage && stage->Camera ? stage->Camera.Get() : nullptr;
}

// Gives the object that carries the camera, since position and rotation are read and set there.
// The stage is found by the text "Hub", which must match the `State` of the town's mini scene.
Engine::SceneObject* HubController::HubCamera() const {
    Widgets::MiniScene* hub = GetMiniScene("Hub");
    return hub && hub->Camera ? &hub->Camera->Owner() : nullptr;
}

// The controller is registered before the first wait, so others can reach it while the scene is
// still loading; until the stages are collected, its lookups give null.
Engine::Task<> HubController::LoadStateData(State::Hub) {
    CoreManager::RegisterCoreGameplaySystem<HubController>(this);
    CoreManager::Provide<Widgets::IStageCameras>(this);
    CoreManager::Provide<Economy::ITownBadges>(this);
    // The town's scene covers the loading bar from 0.75 to 0.90; a load gives no share of its progress, so the bar
    // waits at the start of that stretch until the scene is in.
    Report(0.75f);
    co_await LoadSceneAsync();

    // Must follow the scene load and precede the camera work below: both the drag and the camera
    // are found through this map.
    CollectMiniScenes();

    // The controller has to exist before its own wait handle can be awaited, so its arrival is
    // polled for first.
    co_await Engine::WaitUntil([] { return CoreManager::Get<BuildingController>() != nullptr; });
    Report(0.95f);
    co_await CoreManager::Get<BuildingController>()->InitialisedWaitHandle.WaitAsync();
    Report(0.96f);
    if (auto* shop = CoreManager::Shop()) co_await shop->IAPInitialisedWaitHandle().WaitAsync();
    Report(0.99f);

    // The view is pulled inside the soft bounds before its place is recorded. In the other order
    // the uncorrected place would be stored, and each return to the town would bring it back.
    // Inactive objects are searched too, because the drag may be switched off at this moment.
    if (Widgets::MiniScene* hub = GetMiniScene("Hub")) {
        if (auto* drag = hub->Owner().GetComponentInChildren<HubCameraDrag>(Engine::Inactive::Include)) {
            drag->ClampSoft(true);
        }
    }
    if (Engine::SceneObject* camera = HubCamera()) {
        InitialCameraPosition = camera->Position();
        InitialCameraRotation = camera->Rotation();
    }
}

// The stages are forgotten and the interfaces withdrawn before the wait for the scene to unload,
// so a lookup made meanwhile gets null instead of a stage that is going away.
Engine::Task<> HubController::UnloadStateData(State::Hub) {
    MiniScenes.clear();
    CoreManager::DeregisterCoreGameplaySystem<HubController>(this);
    CoreManager::Provide<Widgets::IStageCameras>(nullptr);
    CoreManager::Provide<Economy::ITownBadges>(nullptr);
    co_await UnloadSceneAsync();
}

// The argument names the state being left, so the new one is read from the state manager. Fog is
// only ever switched on here; a state outside the list leaves it as it is and relies on the exit
// handler having switched it off.
void HubController::OnEnterState(State::All, StateType) {
    using Studio::StateManagement::StateOf;
    static constexpr std::array foggy{StateOf<State::Hub>(),   StateOf<State::Barracks>(), StateOf<State::Forge>(),
                                      StateOf<State::Guild>(), StateOf<State::Caravan>(),  StateOf<State::Dismiss>()};
    if (std::ranges::find(foggy, StateManager::CurrentState()) != foggy.end()) Engine::Rendering().Fog = true;
}

// Switches fog off without asking whether the state had it. Going from the hub to the forge
// therefore turns it off and on again, which needs this exit to run before the forge's entry.
void HubController::OnExitState(State::All, StateType) {
    Engine::Rendering().Fog = false;
}

void HubController::OnEnterState(State::Hub, StateType) {
    CheckMarketNotification();
    CheckCaravanNotification();
    CheckSummonNotification();
    CheckMessageNotification();
    CheckDungeonNotification();
    CheckDailyLoginNotification();
    CheckBuildingRewardNotifications();
    if (auto* currencyBar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) currencyBar->Show(true);
    // Undoes whatever dragging or gliding moved since the load. Without a hub camera nothing was
    // recorded, and nothing is set here either.
    if (Engine::SceneObject* camera = HubCamera()) {
        camera->SetPosition(InitialCameraPosition);
        camera->SetRotation(InitialCameraRotation);
    }
}

// Both midnight timers end with the town's state; left running, they would raise badges while
// another state is up.
void HubController::OnExitState(State::Hub, StateType) {
    ClearDailyLoginNotification();
    if (BuildingRewardsHandle) Studio::Core::TimerManager::ClearTimer(*BuildingRewardsHandle);
    BuildingRewardsHandle.reset();
}

// Clears the badge first, so that the early return for a day without a free offer leaves it down.
// Only the first free offer is considered.
void HubController::CheckMarketNotification() {
    SetBadge(IGNType::MarketFreeDaily, false);
    const auto offers = Studio::Shop::ShopContent::GetDailyStoreItems(0);
    const auto free = std::ranges::find(offers, Studio::Core::FreeGameObjectType::TypeID,
                                        &Studio::Shop::DailyStoreItemData::CostType);
    if (free == offers.end()) return;
    auto* database = CoreManager::DB();
    const auto currency = database ? database->Get<Studio::Data::Database::CurrencyData>() : nullptr;
    // The offer's place in the list is its index for the purchase check: a free offer in third
    // place is asked about as 2. Without a currency record the badge stays down.
    SetBadge(IGNType::MarketFreeDaily,
             currency && currency->CanPurchaseDailyItem(static_cast<int>(free - offers.begin())));
}

// One contract of either kind is enough. Without a database or currency record both count as none,
// and the badge is cleared.
void HubController::CheckCaravanNotification() {
    auto* database = CoreManager::DB();
    const auto currency = database ? database->Get<Studio::Data::Database::CurrencyData>() : nullptr;
    bool canRecruit = false;
    for (const std::string_view contract : {"GachaContractBasic", "GachaContractPremium"}) {
        // Contracts are held under a type and a hash of their name, so the spelling in the list
        // above must match exactly or the amount will not be found.
        const int hashID = Studio::Core::CoreUtilities::To32BitFnv1aHash(contract);
        if (currency && currency->GetCurrency(Studio::Core::GachaContractGameObjectType::TypeID, hashID) > 0) {
            canRecruit = true;
        }
    }
    SetBadge(IGNType::CaravanCanRecruit, canRecruit);
}

// One kind of shard that pays for at least one summon raises the badge, and the search stops
// there. Without a summon configuration there is no cost to compare with, so the badge stays down.
void HubController::CheckSummonNotification() {
    const bool any = SummonConfig && std::ranges::any_of(Characters::HeldHeroShards(), [this](const auto& shard) {
                         return Characters::SummonsAffordable(*SummonConfig, shard) >= 1;
                     });
    SetBadge(IGNType::SummonCanSummon, any);
}

/// Branches that opened since the player last looked, and can be entered now.
void HubController::CheckDungeonNotification() {
    auto* database = CoreManager::DB();
    const auto dungeons = database ? database->Get<Map::PlayerDungeonData>() : nullptr;
    const auto* content = CoreManager::ContentLayer();
    int count = 0;
    if (dungeons && content) {
        // A branch counts only if it is marked new in the save and its content can be found, is
        // visible and is available. With three new branches, one of them not yet available, the
        // badge shows 2.
        for (const auto& [id, record] : dungeons->Branches.Entries()) {
            if (!record || !record->New.Value()) continue;
            const auto ref = content->GetDataRef<Content::ContentDungeonBranchData>(id);
            const auto branch = ref ? ref->Get() : nullptr;
            if (branch && branch->Visible() && branch->Available()) ++count;
        }
    }
    SetBadge(IGNType::NewDungeonBranchAvailable, count > 0, count);
}

// Runs on entry to the town and again whenever messages arrive. The badge carries the whole unread
// count, not the number that just came in.
void HubController::CheckMessageNotification() {
    Economy::InboxPopup::CheckGlobalMessages();
    auto* database = CoreManager::DB();
    const auto inbox = database ? database->Get<Studio::Data::Database::InboxData>() : nullptr;
    const int unread = inbox ? inbox->UnreadMessages() : 0;
    SetBadge(IGNType::MessagesAvailable, unread > 0, unread);
}

// Drops the earlier badge and timer first, so repeated calls never leave two timers waiting. A
// reward that can be claimed now needs no timer.
void HubController::CheckDailyLoginNotification() {
    ClearDailyLoginNotification();
    auto* dailyLogin = CoreManager::Get<Economy::DailyLoginSystem>();
    if (dailyLogin && dailyLogin->CanClaimReward()) {
        SetBadge(IGNType::DailyLoginAvailable, true);
        return;
    }
    // At midnight the reward comes due whatever else happens, so the badge goes up without asking again.
    const Studio::Core::TimerHandle handle = Studio::Core::TimerManager::AddTimerAtSpecifiedTime(
        Studio::Core::TimerManager::StartOfNextDay(), this, [] { SetBadge(IGNType::DailyLoginAvailable, true); });
    if (handle.IsValid()) DailyLoginHandle = handle;
}

void HubController::CheckBuildingRewardNotifications() {
    const auto* buildings = CoreManager::Get<BuildingCollection>();
    // Before the records are ready start-up raises the badges itself.
    if (buildings && buildings->InitialisedWaitHandle.IsSet()) buildings->UpdateNotifications();
    // A call from outside the timer may find one still waiting. It is cancelled before the next is
    // armed, or both would fire at midnight and each would go on renewing itself.
    if (BuildingRewardsHandle) Studio::Core::TimerManager::ClearTimer(*BuildingRewardsHandle);
    BuildingRewardsHandle.reset();
    const Studio::Core::TimerHandle handle =
        Studio::Core::TimerManager::AddTimerAtSpecifiedTime(Studio::Core::TimerManager::StartOfNextDay(), this, [this] {
            // The firing timer ends by itself; clearing it from its own handler would pull it from under the call.
            BuildingRewardsHandle.reset();
            CheckBuildingRewardNotifications();
        });
    if (handle.IsValid()) BuildingRewardsHandle = handle;
}

// Takes down the badge together with the timer that would raise it. Emptying the handle keeps a
// second call from clearing the same timer again.
void HubController::ClearDailyLoginNotification() {
    if (auto* badges = CoreManager::IGN()) badges->Clear(IGNType::DailyLoginAvailable);
    if (DailyLoginHandle) Studio::Core::TimerManager::ClearTimer(*DailyLoginHandle);
    DailyLoginHandle.reset();
}

}  // namespace Korvex::Buildings
