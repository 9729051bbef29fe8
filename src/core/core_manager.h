// The root object of the running game. It lives in the first scene for the whole run, starts the game up, hands out the
// framework's services and the game systems, and owns the system pop-ups.
#pragma once

#include "core/error_type.h"
#include "core/online_environment.h"
#include "core/scene_singleton.h"
#include "core/services.h"
#include "core/startup/version_to_server.h"
#include "core/studio_debug.h"
#include "engine/async/signals.h"

namespace Engine {
class Text;
}

namespace Studio::Accounts {
class AppVersionPopup;
}

namespace Studio::Core {

class LoadingScreen;

class ICoreSystemBase {
public:
    virtual ~ICoreSystemBase() = default;
};

/// Marks a game system that others look up as `CoreManager::Get<T>()`.
template <class T>
class ICoreSystem : public ICoreSystemBase {};

class CoreManager : public SceneSingleton<CoreManager> {
public:
    static void Describe(Engine::Type<CoreManager>& type);

    // Services. Each is null when it was not found, and while the application is quitting.

    static auto* AccountsManager() { return Get<Accounts::IAccountsManager>(); }
    static auto* AssetPreloader() { return Get<Assets::IAssetPreloader>(); }
    static auto* AudioManager() { return Get<Presentation::IAudioManager>(); }
    static auto* Cohorts() { return Get<Data::Database::ICohortSystem>(); }
    static auto* ContentLayer() { return Get<Data::Content::IContentLayer>(); }
    static auto* ContentLoader() { return Get<Data::IO::IContentDataLoader>(); }
    static auto* DB() { return Get<Data::Database::IDatabaseManager>(); }
    static auto* Dialogue() { return Get<Dialogue::IDialogueSystem>(); }
    static auto* DynamicLinks() { return Get<DynamicLinkSystem::IDynamicLinkSystem>(); }
    static auto* IGN() { return Get<InGameNotifications::IIGNotificationsSystem>(); }
    static auto* InfoBanner() { return Get<Presentation::IInformationBanner>(); }
    static auto* Loc() { return Get<Presentation::ILocalisationManager>(); }
    static auto* PushNotifications() { return Get<PushNotifications::IPushNotificationSystem>(); }
    static auto* Rewards() { return Get<Data::Database::IRewardReceiver>(); }
    static auto* SaveUpgrader() { return Get<Data::Database::ISaveUpgrader>(); }
    static auto* ScreenTransition() { return Get<StateManagement::IScreenTransition>(); }
    static auto* Shop() { return Get<Shop::IShop>(); }
    static auto* ToolTip() { return Get<Presentation::IToolTipManager>(); }

    // The registry. It needs no root object, so a test can fill it with just what it uses.

    /// Whatever is registered under exactly `T`; null when there is nothing, or it has been destroyed.
    template <class T>
    static T* Get() {
        return ApplicationIsQuitting() ? nullptr : Entry<T>().Get();
    }

    /// The same for what must be there. Throws std::runtime_error, naming it, when it is not.
    template <class T>
    static T& Require() {
        if (T* found = Get<T>()) return *found;
        ThrowMissing(typeid(T));
    }

    /// Puts `service` under `T`, in place of any other. The registry does not own it.
    template <class T>
    static void Provide(std::type_identity_t<Engine::Ref<T>> service) {
        Entry<T>() = std::move(service);
    }

    template <class T>
    static void RegisterCoreGameplaySystem(ICoreSystem<T>* system) {
        Provide<T>(dynamic_cast<T*>(system));
    }

    /// Removes the entry under `T`, whichever system it holds.
    template <class T>
    static void DeregisterCoreGameplaySystem(ICoreSystem<T>* /*system*/) {
        Provide<T>(nullptr);
    }

    // The version record

    /// Null until start-up has read it.
    static const VersionToServerEntry* VersionToServer();
    static void SetVersionToServer(VersionToServerEntry entry);

    /// DEV until the record has been read.
    static OnlineEnvironment Env();
    static int AddressableDataVersion();
    static std::string GCBucketName();
    static std::string GCUniversalBucketName();

    // Start-up

    /// Phase one: everything up to the loading screen. The kernel starts it, once. The game's root object provides it;
    /// the framework alone has nothing to start.
    virtual Engine::Task<> Initialise() { return {}; }

    /// Phase two: the player's save and all that depends on it. The boot flow starts it once there is a save.
    Engine::Task<> InitialisePhaseTwo(Engine::Ref<LoadingScreen> loading);

    void GetAssetPreloader();
    void ReadyToPreload() { AssetPreloadAvailableHandle.Set(); }

    // System pop-ups

    /// Stops nothing: the caller decides what follows.
    static void ShowCriticalError(ErrorType errorType, std::string_view additional = {});
    std::optional<ErrorType> CriticalError() const { return CriticalError_; }

    /// For work that the game cannot go on without. If it fails, that is logged and the critical error shows, naming
    /// `what`; nothing is undone.
    static Engine::Task<> RunVital(Engine::Task<> work, std::string what);

    /// Once for each run of failed writes on the device: the pop-up says that the device refuses its files, and why.
    void ShowStorageErrorIfNew();

    static void ShowSessionExpired(bool show);
    bool IsConnectivityPopupShown() const { return ConnectivityPopup && ConnectivityPopup->ActiveSelf(); }

    /// The state machine calls this when newer content is waiting. The game takes it up at its next launch.
    static void ShowNewDataAvailable() {}

    /// Completes once the terms of this app version are accepted.
    Engine::Task<> CheckTermsAndConditionsAsync();
    void AcceptTerms();

    static void QuitApp();

    /// Set while the device is online. Every remote call waits for it.
    Engine::AsyncManualResetEvent InternetConnectivityWaitHandle{true};
    Engine::AsyncManualResetEvent AssetPreloadAvailableHandle;
    Engine::AsyncManualResetEvent InitialisedPhaseOne;
    Engine::AsyncManualResetEvent InitialisedPhaseTwo;

protected:
    /// The framework's part of phase one, defined with the rest of start-up, which the game's `Initialise` runs.
    Engine::Task<> InitialisePhaseOne();

    virtual Engine::Task<> InitEndPhaseOne() { return {}; }
    virtual Engine::Task<> InitBeginPhaseTwo() { return {}; }
    virtual Engine::Task<> InitPhaseTwoPreShop() { return {}; }

private:
    template <class T>
    struct Slot {
        Engine::Ref<T> Held;
    };

    template <class T>
    static Engine::Ref<T>& Entry() {
        return Engine::Global<Slot<T>>().Held;
    }

    [[noreturn]] static void ThrowMissing(const std::type_info& type);

    void CreateOwnServices();
    static void ResolveSceneServices();
    Engine::Task<> InitialInternetCheckAsync();
    Engine::Task<> StartInternetConnectionCheck();
    void SetOnline(bool online);
    void ShowConnectivityPopup(bool show);
    Engine::Task<> GetServerToVersionInfo();
    static void IncrementSession();
    void Quit() { QuitApp(); }
    void CloseStoragePopup();
    void OnUpdate() override { ShowStorageErrorIfNew(); }

    Engine::Ref<Engine::SceneObject> ConnectivityPopup;
    Engine::Ref<Accounts::AppVersionPopup> AppVersionPopup;
    Engine::Ref<Engine::SceneObject> AccountInUsePopup;
    Engine::Ref<Engine::SceneObject> TermsPopup;
    Engine::Ref<Engine::SceneObject> CriticalErrorPopup;
    Engine::Ref<Engine::Text> CriticalErrorBody;
    Engine::Ref<Engine::SceneObject> StoragePopup;
    Engine::Ref<Engine::Text> StorageBody;

    std::shared_ptr<Data::IO::IContentDataLoader> ContentLoader_;
    std::shared_ptr<Data::Database::IDatabaseManager> DatabaseManager_;
    std::optional<ErrorType> CriticalError_;
    bool TermsAccepted = false;
    int StorageFailuresShown = 0;
};

}  // namespace Studio::Core
