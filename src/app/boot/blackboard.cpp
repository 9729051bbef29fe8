/*
 * Drives start-up behind the loading screen, up to the first screen the player can use. The
 * controller builds the loading scene ahead of the state change and, once the state is entered,
 * finds the component there and calls it. The component waits for phase one and for sign-in, lets
 * old saves be checked, then forks: a new player goes straight to the FTUE state, a returning one
 * through phase two and a choice of first screen. A separate low-memory handler runs beside this
 * flow and keeps its own two flags.
 */
#include "app/boot/blackboard.h"

#include "core/core_manager.h"
#include "core/core_utilities.h"
#include "core/device/kernel.h"
#include "core/events/events.h"
#include "core/services/i_accounts_manager.h"
#include "core/services/i_asset_preloader.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_information_banner.h"
#include "core/startup/loading_screen.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_save_upgrader.h"
#include "economy/daily_login/daily_login_system.h"
#include "engine/application/device_power.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "online/analytics/mv_analytics_system.h"
#include "online/notifications/i_push_notification_system.h"
#include "state/state_manager.h"

namespace Korvex {
namespace {

using namespace Studio::Core;
using Studio::Analytics::MvAnalyticsSystem;
using Studio::StateManagement::StateManager;
using Studio::StateManagement::StateOf;
using Studio::StateManagement::StateType;

/// From here on the bar belongs to the state that is loading.
constexpr float HandOverProgress = 0.75f;
// Both values go to DelayRealTime. The warning interval is twelve times the quiet time, so several
// memory events can be handled during one warning's lifetime.
constexpr double LowMemoryWarningInterval = 60.0;
constexpr double LowMemoryQuietTime = 5.0;

// The preloader is not among the services that phase one resolves, so it is looked up here first;
// Require on the next line depends on that.
Engine::Task<> PreparePreloader() {
    CoreManager::Instance()->GetAssetPreloader();
    return CoreManager::Require<Studio::Assets::IAssetPreloader>().CachePreloaderDownloadData();
}

}  // namespace

void Blackboard::Describe(Engine::Type<Blackboard>& type) {
    type.Field("Loading", &Blackboard::Loading, Engine::Required);
}

void Blackboard::OnEnterBlackboard() {
    Kernel::SetKernelCameraEnabled(true);
    // The random start stays below 0.5, the first value phase two reports, so the bar moves only
    // forward: for example 0.42, then 0.5 to 0.7 in phase two, then 0.75 at the hand-over.
    Loading->Progress(Engine::Rng().Range(0.39f, 0.46f));
    Loading->Show();
    // Not awaited, so the state-entry callback returns at once. BootAsync begins by waiting for
    // that same transition to end.
    CoreManager::RunVital(BootAsync(), "Loading the game").Forget();
}

Engine::Task<> Blackboard::BootAsync() {
    // This starts inside the change to the loading state, and a request for another would be refused until it ends.
    co_await StateManager::WaitForStateTransitionComplete<State::Blackboard>();
    co_await CoreManager::Instance()->InitialisedPhaseOne.WaitAsync();
    // Phase one starts the sign-in without waiting for it, so its own event does not mean that the
    // accounts are ready.
    co_await CoreManager::AccountsManager()->AccountsSocialWaitHandle().WaitAsync();
    // This may wipe an old save, so it has to finish before the database is asked whether the
    // player is new.
    co_await CoreManager::Require<Studio::Data::Database::ISaveUpgrader>().PreDatabaseLoadCheck();

    const bool isNewUser = co_await CoreManager::DB()->IsNewUser();
    CoreManager::Require<MvAnalyticsSystem>().Initialise();
    co_await (isNewUser ? RunFirstTimePath() : RunReturningPath());
}

// Not a coroutine: it requests the state change, sets the bar and returns the preloader's task for
// BootAsync to await. The loading screen is not hidden here.
Engine::Task<> Blackboard::RunFirstTimePath() {
    Kernel::CleanupSplash();
    StateManager::ChangeState<State::FTUE>();
    Loading->Speed = 0.05f;
    Loading->Progress(HandOverProgress);
    return PreparePreloader();
}

Engine::Task<> Blackboard::RunReturningPath() {
    if (Kernel::IsLowOnMemory()) {
        // Dropping this object's earlier subscription first keeps a single handler if this path is
        // run again.
        Engine::LowMemory().UnsubscribeAll(this);
        Engine::LowMemory().Subscribe(this, &Blackboard::HandleLowMemory);
    }
    Loading->Speed = 1.0f;
    Loading->SetUserID(CoreUtilities::EncryptID(CoreManager::AccountsManager()->UserID()));
    // Here the splash stays up until the preloader is done, whereas the first-time path removes it
    // before anything else.
    co_await PreparePreloader();
    Kernel::CleanupSplash();

    co_await CoreManager::Instance()->InitialisePhaseTwo(Loading);
    EventsBase::LogEvent(EventType::GameLoaded, 1);
    // Has to come before ChooseFirstScreen, which asks the same system whether a reward can be
    // claimed.
    CoreManager::Require<Economy::DailyLoginSystem>().RefreshDailyLoginData();
    // A dialogue that the event has started decides what follows, and hides the loading screen itself.
    if (CoreManager::Require<Studio::Dialogue::IDialogueSystem>().IsRunning()) co_return;

    const StateType first = ChooseFirstScreen();
    // The second argument is the hub unless the hub is itself the first screen: daily login gives
    // (DailyLogin, Hub), the hub gives (Hub, empty).
    StateManager::ChangeState(first, first.Is<State::Hub>() ? StateType() : StateOf<State::Hub>());
    Loading->Progress(HandOverProgress);
    // Hiding the loading screen before the transition ends would uncover a screen that is still
    // being loaded.
    co_await StateManager::WaitForStateTransitionComplete(first);
    Loading->Hide();
}

// A claimable daily reward wins, and the notification's state is then not even read. Otherwise
// that state is used, unless it is empty or Invalid, which both lead to the hub.
StateType Blackboard::ChooseFirstScreen() {
    if (CoreManager::Require<Economy::DailyLoginSystem>().CanClaimReward()) return StateOf<State::DailyLogin>();
    const StateType asked = CoreManager::PushNotifications()->GetIntentState();
    return asked && !asked.Is<State::Invalid>() ? asked : StateOf<State::Hub>();
}

// Events that arrive during the quiet time return at the first line. Outside the hub and combat no
// warning appears, but the quiet time still runs.
Engine::Task<> Blackboard::HandleLowMemory() {
    if (LowMemoryCleanUpRunning) co_return;
    const StateType major = StateManager::CurrentMajorState();
    if (!LowMemoryWarningShown && (major.Is<State::Hub>() || major.Is<State::Combat>())) WarnOfLowMemory().Forget();

    // An asset is freed as soon as nothing holds it, so there is nothing to release here.
    LowMemoryCleanUpRunning = true;
    co_await Engine::DelayRealTime(LowMemoryQuietTime);
    LowMemoryCleanUpRunning = false;
}

Engine::Task<> Blackboard::WarnOfLowMemory() {
    using namespace Studio::Presentation;
    CoreManager::Require<IInformationBanner>().ShowInfoPopUp("", "LOW MEMORY WARNING", InformationType::Negative);
    LowMemoryWarningShown = true;
    co_await Engine::DelayRealTime(LowMemoryWarningInterval);
    LowMemoryWarningShown = false;
}

void BlackboardController::OnListenerAwake() {
    BuildSceneAheadAsync().Forget();
}

Engine::Task<> BlackboardController::BuildSceneAheadAsync() {
    // Built before the first frame, it would hold back the first picture.
    co_await Engine::WaitUntil([] { return Engine::Time().FrameCount() > 1; });
    try {
        SceneInstance = co_await Engine::Scenes().LoadSceneAsync(SceneAssetRef.Address());
    } catch (...) {
        // Set on failure too, otherwise LoadStateData would wait for ever on a scene that is not
        // coming.
        SceneBuilt.Set();
        throw;
    }
    SceneBuilt.Set();
}

// The scene becomes the active one only here, so that what start-up makes before the change stays where it was made.
Engine::Task<> BlackboardController::LoadStateData(State::Blackboard) {
    if (Engine::Scenes().FindScene(Blackboard::SceneName) && SceneBuilt.IsSet()) co_return;
    co_await SceneBuilt.WaitAsync();
    // An empty instance means that building ahead failed, so the scene is loaded the ordinary way
    // instead.
    if (!SceneInstance) co_return co_await LoadSceneAsync();
    Engine::Scenes().SetActiveScene(*SceneInstance);
}

void BlackboardController::OnEnterState(State::Blackboard, StateType) {
    Engine::Ref(Engine::Scenes().FindComponent<Blackboard>())->OnEnterBlackboard();
}

}  // namespace Korvex
