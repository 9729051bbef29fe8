// The root object's two start-up phases, the connectivity watch and the version record.
#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/services/i_accounts_manager.h"
#include "core/services/i_asset_preloader.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_screen_transition.h"
#include "core/services/i_tool_tip_manager.h"
#include "core/startup/app_version_popup.h"
#include "core/startup/loading_screen.h"
#include "core/startup/third_party_systems.h"
#include "core/time/timer_manager.h"
#include "data/content/i_content_layer.h"
#include "data/content/loaders/remote_content_data_loader.h"
#include "data/save/database/remote_database_manager.h"
#include "data/save/i_cohort_system.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/i_save_upgrader.h"
#include "data/save/records/player_data.h"
#include "economy/shop/i_shop.h"
#include "engine/application/application.h"
#include "online/analytics/analytics_system.h"
#include "online/badges/i_ig_notifications_system.h"
#include "online/links/i_dynamic_link_system.h"
#include "online/notifications/i_push_notification_system.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/state_manager.h"

namespace Studio::Core {
namespace {

// Start-up stands still until the first check succeeds, so it polls twice as often as the watch
// that runs afterwards.
constexpr double InitialConnectivityInterval = 0.5;
constexpr double ConnectivityInterval = 1.0;

/// Once the loading screen, which stands in front of the banner, has gone.
Engine::Task<> TellOfLostSaveValuesAsync(Engine::Ref<LoadingScreen> loading) {
    constexpr float NoticeSeconds = 8.0f;
    // The reference is copied into the condition, which is tested again and again after the caller
    // has moved on. A loading screen that no longer exists counts as gone.
    co_await Engine::WaitUntil([loading] { return !loading || !loading->Owner().ActiveInHierarchy(); });
    if (auto* banner = CoreManager::InfoBanner()) {
        banner->ShowInfoPopUp("SAVE_DAMAGED_H", "SAVE_DAMAGED_B", Presentation::InformationType::Negative,
                              NoticeSeconds);
    }
}

/// The one active component that implements `T`; with none or several, an error and null.
template <class T>
T* GetObjectOfInterface() {
    // With two matches, for instance, the error reports a count of 2 and the caller gets null
    // rather than an arbitrary one of them.
    const std::vector<T*> found = Engine::Scenes().FindComponents<T>();
    if (found.size() == 1) return found.front();
    // Keeps the part after the last dot, so that the log shows the bare interface name.
    const std::string name = Engine::Split(Engine::DisplayName(typeid(T)), '.').back();
    StudioDebug::LogError("Invalid number of {} objects in the scene. Count: {} Expected 1", name, found.size());
    return nullptr;
}

// Looks the services up one after another in the order listed. One that is absent or duplicated is
// still provided, as null, after its error has been logged.
template <class... Service>
void Resolve() {
    (CoreManager::Provide<Service>(GetObjectOfInterface<Service>()), ...);
}

bool IsReachable() {
    return Engine::App().Host().Online;
}

}  // namespace

// The order carries dependencies: services before their use, a connection before the version
// record, and the version record before the content, database and accounts. It ends by entering
// the loading state, whose component takes over and later calls phase two.
Engine::Task<> CoreManager::InitialisePhaseOne() {
    CreateOwnServices();
    ResolveSceneServices();
    // The kernel calls this as it wakes, and the services have yet to.
    co_await Engine::NextUpdate();

    co_await InitialInternetCheckAsync();
    // Started after the first check has succeeded, and not awaited because it loops for as long as
    // the pop-up exists.
    StartInternetConnectionCheck().Forget();
    // Does not return when the version has no usable entry, so nothing below runs in that case.
    co_await GetServerToVersionInfo();

    co_await Require<IThirdPartySystems>().InitialiseAsync();
    co_await ContentLoader_->InitialiseAsync();
    co_await DatabaseManager_->InitialiseAsync();
    co_await Require<Accounts::IAccountsManager>().IntialiseAccountsAsync();
    // Sign-in runs on by itself; the boot flow waits for its handle before it touches the save.
    AccountsManager()->SocialOrGuestSignInAsyncVoid().Forget();

    // The clock, texts and sounds are started together and waited for afterwards, so the three
    // waits take about as long as the slowest load and not the sum of them.
    RunVital(TimerManager::InitialiseAsync(), "Setting the clock").Forget();
    RunVital(Require<Presentation::ILocalisationManager>().LoadLocalisationData(), "Loading the texts").Forget();
    RunVital(Require<Presentation::IAudioManager>().Initialise(), "Loading the sounds").Forget();
    co_await Engine::WaitUntil(TimerManager::IsInitialised);
    co_await Loc()->InitialisedWaitHandle().WaitAsync();
    co_await AudioManager()->InitialisedWaitHandle().WaitAsync();

    // Only started here. Phase two waits for the content layer's handle before it sets up the
    // shop, so the tables can load while the player signs in.
    RunVital(Require<Data::Content::IContentLayer>().InitialiseAsync(), "Loading the content tables").Forget();
    co_await InitEndPhaseOne();
    StateManagement::StateManager::ChangeState<StateManagement::State::Blackboard>();
    // Set after the state change has been requested. The boot flow waits for both the transition
    // and this event, so it cannot run ahead of either.
    InitialisedPhaseOne.Set();
}

// Each step may use what the earlier ones loaded, and the bar moves by 0.05 between 0.5 and 0.7.
// The loading reference must be valid, as it is used without a check.
Engine::Task<> CoreManager::InitialisePhaseTwo(Engine::Ref<LoadingScreen> loading) {
    co_await InitBeginPhaseTwo();
    loading->Progress(0.5f);
    co_await DatabaseManager_->LoadDataAsync();
    // Must not be awaited: the notice waits for the loading screen to go, and that happens only
    // after this phase has returned.
    if (DatabaseManager_->TakeLostValues() > 0) TellOfLostSaveValuesAsync(loading).Forget();
    loading->Progress(0.55f);
    // Comes right after the load, so that the cohorts, the shop and the session count work on
    // upgraded records.
    co_await Require<Data::Database::ISaveUpgrader>().CheckSaveUpgrade();
    loading->Progress(0.6f);
    co_await Require<Data::Database::ICohortSystem>().InitialiseAsync();
    loading->Progress(0.65f);
    co_await ContentLayer()->InitialisedWaitHandle().WaitAsync();
    // The game's hook for work that has to be done before the shop is initialised.
    co_await InitPhaseTwoPreShop();
    co_await Require<Shop::IShop>().InitialiseAsync();
    loading->Progress(0.7f);

    co_await Engine::NextUpdate();
    // The system button is switched on late, once the save, content and shop are ready.
    SystemButtonEventHandlerStack::Instance()->SystemButtonEnabled = true;
    Require<PushNotifications::IPushNotificationSystem>().InitialiseAsync().Forget();
    Require<Analytics::AnalyticsSystem>().InitialisePhaseTwo();
    IncrementSession();
    // Set last, so whoever waits for it finds the steps above done, apart from the push
    // notifications, which are started without being awaited.
    InitialisedPhaseTwo.Set();
}

// The members and the provided interfaces share the same two objects. This runs first because
// later steps of both phases call through the members.
void CoreManager::CreateOwnServices() {
    ContentLoader_ = std::make_shared<Data::IO::RemoteContentDataLoader>();
    DatabaseManager_ = std::make_shared<Data::Database::RemoteDatabaseManager>();
    Provide<Data::IO::IContentDataLoader>(ContentLoader_);
    Provide<Data::Database::IDatabaseManager>(DatabaseManager_);
}

// Each of these is expected exactly once in the loaded scenes. The asset preloader is left out and
// resolved by GetAssetPreloader when the boot flow needs it.
void CoreManager::ResolveSceneServices() {
    Resolve<Accounts::IAccountsManager, Data::Content::IContentLayer, Presentation::IAudioManager,
            Presentation::ILocalisationManager, Dialogue::IDialogueSystem, PushNotifications::IPushNotificationSystem,
            Data::Database::IRewardReceiver, Shop::IShop, InGameNotifications::IIGNotificationsSystem,
            Presentation::IToolTipManager, Presentation::IInformationBanner, StateManagement::IScreenTransition,
            Data::Database::ICohortSystem, IThirdPartySystems, DynamicLinkSystem::IDynamicLinkSystem,
            Data::Database::ISaveUpgrader>();
}

void CoreManager::GetAssetPreloader() {
    Resolve<Assets::IAssetPreloader>();
}

Engine::Task<> CoreManager::InitialInternetCheckAsync() {
    // Returns only once the host is reachable; until then every round keeps the pop-up up and the
    // wait handle reset.
    while (!IsReachable()) {
        SetOnline(false);
        co_await Engine::Delay(InitialConnectivityInterval);
    }
    SetOnline(true);
}

Engine::Task<> CoreManager::StartInternetConnectionCheck() {
    // The pop-up's visibility is what remembers the last answer.
    while (ConnectivityPopup) {
        // Equality here means that the pop-up is out of date: reachable while it is shown, or
        // unreachable while it is hidden. Reachable and hidden differ, so nothing is done and the
        // handle is not set again on every round.
        if (IsReachable() == IsConnectivityPopupShown()) SetOnline(IsReachable());
        co_await Engine::Delay(ConnectivityInterval);
    }
}

// The pop-up and the wait handle change together here, so code waiting for a connection agrees
// with what the player sees.
void CoreManager::SetOnline(bool online) {
    ShowConnectivityPopup(!online);
    online ? InternetConnectivityWaitHandle.Set() : InternetConnectivityWaitHandle.Reset();
}

void CoreManager::ShowConnectivityPopup(bool show) {
    // Without a pop-up this does nothing, though SetOnline still moves the handle.
    if (ConnectivityPopup) ConnectivityPopup->SetActive(show);
}

Engine::Task<> CoreManager::GetServerToVersionInfo() {
    const std::string text =
        co_await ContentLoader_->StreamJsonDataAsync(VersionToServerInfo::FileName, false, {}, true);
    const auto entry = VersionToServerInfo::Parse(text).GetServerAddressFromVersion(Engine::App().Options().Version);
    // An entry with an empty message means that this version may go on. An entry with a message,
    // or none at all, goes to the pop-up.
    if (entry && entry->Message.empty()) co_return SetVersionToServer(*entry);

    // The pop-up's buttons end the application.
    AppVersionPopup->ShowPopup(entry);
    // Holds phase one here for good, so no content or save is loaded for a version that was turned
    // away.
    co_await Engine::WaitForever();
}

void CoreManager::IncrementSession() {
    const Engine::Ref<Data::Database::PlayerData> player = DB()->Get<Data::Database::PlayerData>();
    player->AddStat(Data::Database::PlayerStatType::Sessions, 1);
    // Zero stands for a time not yet recorded, so only the first session writes it. This needs the
    // clock, which phase one has waited for.
    if (player->FirstSessionTime.Value() == 0.0) player->FirstSessionTime.SetValue(TimerManager::GetTime());
}

}  // namespace Studio::Core
