#include "online/accounts/accounts_manager.h"

#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "core/retry.h"
#include "data/save/i_database_manager.h"
#include "engine/application/application.h"
#include "engine/async/waits.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "platform/crypto.h"
#include "platform/deployment.h"
#include "presentation/ui/server_wait.h"

namespace Studio::Accounts {
namespace {

using Core::CoreManager;
using Engine::Task;
namespace StudioDebug = Core::StudioDebug;

constexpr const char* SessionCollection = "user_session_data";
constexpr const char* SessionField = "session_id";
/// How often a session that the cloud would not record is tried again.
constexpr double SessionRetrySeconds = 10.0;

std::optional<std::string> AsText(const Platform::CloudValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? std::optional(*text) : std::nullopt;
}

bool IsBlank(std::string_view text) {
    return Engine::Trim(text).empty();
}

}  // namespace

Task<> AccountsManager::IntialiseAccountsAsync() {
    if (Initialised) co_return;
    co_await WaitForConnectivityAsync();
    co_await CheckAndUpdateCloudDependencies();

    const Platform::DeploymentSettings& settings = Platform::Deployment();
    const std::string& database = settings.DatabaseOf(Engine::EnumName(CoreManager::Env()));
    ProjectAppTemp = &Platform::Cloud().NamedApp("ProjectTempApp", {settings.ApiKey, settings.ProjectId, database});
    ProjectDatabaseTemp = &ProjectAppTemp->Database();
    ProjectAuth_ = &Platform::Cloud().DefaultApp().Auth();
    ProjectFunctions = &Platform::Cloud().DefaultApp().Functions();

    ProjectAuth_->StateChanged.Unsubscribe(this, &AccountsManager::ProjectAuthStateChanged);
    ProjectAuth_->StateChanged.Subscribe(this, &AccountsManager::ProjectAuthStateChanged);
    // A user kept from an earlier launch raises no event.
    ProjectAuthStateChanged();
    AccountsInitialisedWaitHandle_.Set();
    Initialised = true;
}

Task<> AccountsManager::WaitForConnectivityAsync() {
    return CoreManager::Instance()->InternetConnectivityWaitHandle.WaitAsync();
}

Task<> AccountsManager::CheckAndUpdateCloudDependencies() {
    if (const auto obstacle = co_await Platform::Cloud().CheckAvailabilityAsync()) StudioDebug::LogError(*obstacle);
}

void AccountsManager::OnDestroy() {
    SessionReferenceListener.Stop();
    if (ProjectAuth_) ProjectAuth_->StateChanged.Unsubscribe(this, &AccountsManager::ProjectAuthStateChanged);
}

std::optional<Platform::CloudFunction> AccountsManager::GetProjectCloudFunction(std::string functionName) const {
    if (!ProjectFunctions) return std::nullopt;
    return Platform::CloudFunction(*ProjectFunctions, std::move(functionName));
}

// The current user and their session

void AccountsManager::ProjectAuthStateChanged() {
    CurrentUser_ = ProjectAuth_->CurrentUser();
    if (CurrentUser_ && CurrentUser_->UserId != CurrentUserID) {
        // Stored first: a write that answers at once must still find its user current and start the listener.
        CurrentUserID = CurrentUser_->UserId;
        UpdateUserSession().Forget();
    }
    CacheCurrentUserAccountType();
}

Task<> AccountsManager::UpdateUserSession() {
    SessionReferenceListener.Stop();
    const std::string userId = UserID();
    Platform::IDocuments& documents = Platform::Cloud().DefaultApp().Documents();
    // Until this run's session is recorded, the record names an earlier run's, and a listener would take this very
    // device for another one (a full disk refuses the write, and the player met "in use" behind the storage pop-up).
    for (bool isRecorded = false; !isRecorded;) {
        try {
            co_await documents.OverwriteAsync(SessionCollection, userId, {{SessionField, Core::Kernel::SessionID()}});
            isRecorded = true;
        } catch (const Platform::CloudError& error) {
            StudioDebug::LogWarning("The session was not recorded: {}", error.what());
        }
        // A slow write must not displace the listener of a user who has signed in since.
        if (IsDestroyed() || userId != CurrentUserID) co_return;
        if (!isRecorded) co_await Engine::Delay(SessionRetrySeconds);
        if (IsDestroyed() || userId != CurrentUserID) co_return;
    }
    SessionReferenceListener = documents.Listen(SessionCollection, userId, &HandleSessionValueChanged);
}

void AccountsManager::HandleSessionValueChanged(const std::optional<Platform::CloudFields>& snapShot) {
    const Platform::CloudValue* session = snapShot ? Platform::FindField(*snapShot, SessionField) : nullptr;
    if (!session || AsText(*session) == Core::Kernel::SessionID()) return;
    StudioDebug::LogError("Session ID mismatch, we should kick you out");
    CoreManager::ShowSessionExpired(true);
}

void AccountsManager::CacheCurrentUserAccountType() {
    using enum CredentialProvider;
    const auto hasAny = [this](std::initializer_list<CredentialProvider> providers) {
        return std::ranges::any_of(providers, [this](CredentialProvider provider) { return CheckProvider(provider); });
    };
    if (hasAny({Email, Facebook, Apple, Gmail})) {
        CurrentUserAccountType_ = AccountType::Full;
    } else {
        CurrentUserAccountType_ = hasAny({GooglePlay, GameCenter}) ? AccountType::Social : AccountType::Guest;
    }
}

// Signing in and out

Task<> AccountsManager::SocialOrGuestSignInAsyncVoid() {
    if (Engine::Prefs().GetInt(ForcedSignOutKey) != 0) {
        Engine::Prefs().SetInt(ForcedSignOutKey, 0);
    } else {
        try {
            co_await SignInAtStartUpAsync();
        } catch (const std::exception& error) {
            StudioDebug::LogError("The start-up sign-in failed: {}", error.what());
        }
    }
    AccountsSocialWaitHandle_.Set();
}

Task<> AccountsManager::SignInAtStartUpAsync() {
    using Core::AsyncExtensions::ExponentialFallOff;
    constexpr Core::ErrorType failure = Core::ErrorType::AccountsError;
    co_await SocialAuthenticateAsync(/*forcedSignOut=*/false, /*ignoreCancelled=*/false);

    const bool isSignedIn = ProjectAuth_->CurrentUser() != nullptr;
    // Read at every start, so that each copy of the identity mends the other while the session still stands.
    const bool hasIdentity = GetGuestAccountUID().has_value();
    if (!Platform::SignIn().IsGameServicesAuthenticated()) {
        // A new player becomes a guest only when their first save is made.
        if (!isSignedIn && hasIdentity) co_await GuestSignInAsync();
    } else if (isSignedIn) {
        co_await ExponentialFallOff([this] { return GooglePlayLinkInitialAsync(); }, failure,
                                    "GooglePlayLinkInitialAsync");
    } else {
        co_await ExponentialFallOff([this] { return GooglePlaySignInAsync(); }, failure, "GooglePlaySignInAsync");
    }
}

Task<> AccountsManager::GuestSignInAsync() {
    co_await WaitForConnectivityAsync();
    const std::optional<std::string> token = co_await GetGuestTokenAsync();
    co_await CustomTokenSignInAsync(token.value_or(""));
}

Task<std::optional<std::string>> AccountsManager::GetGuestTokenAsync() {
    co_return AsText(
        co_await ProjectFunctions->CallAsync("requestGuestToken", {{"in", GetOrGenerateGuestAccountUID()}}));
}

Task<> AccountsManager::CustomTokenSignInAsync(std::string customToken) {
    return ProjectAuth_->SignInWithCustomTokenAsync(std::move(customToken));
}

Task<> AccountsManager::CredentialSignInAsync(Platform::Credential credential, CredentialProvider provider) {
    // The caller's code may already have served its one exchange.
    if (provider == CredentialProvider::GooglePlay) credential = co_await AsyncGetGooglePlayCredential();
    co_await ProjectAuth_->SignInWithCredentialAsync(credential);
    co_await RefreshUserAsync(provider);
}

Task<> AccountsManager::TokenSignInAsync(std::string token, CredentialProvider provider) {
    if (IsBlank(token)) co_return;
    co_await CustomTokenSignInAsync(token);
    co_await RefreshUserAsync(provider);
}

Task<> AccountsManager::RefreshUserAsync(CredentialProvider provider) {
    ProjectAuthStateChanged();
    return UpdateCurrentUserProfile(provider);
}

Task<> AccountsManager::ForceSignOutAsyncVoid() {
    Presentation::ServerWait::Show();
    // Only a signed-in player may write their save, so the push comes first.
    co_await CoreManager::DB()->PushDataChangesAsync();
    ProjectAuth_->SignOut();
    Engine::Prefs().SetInt(ForcedSignOutKey, 1);
    CoreManager::QuitApp();
}

// The guest identity

namespace {

/// The guest identity is the key to the player's save, so it is kept twice: in the preferences and in this file, and
/// the damage of either leaves the other.
std::filesystem::path GuestCopyPath() {
    return Engine::App().DataFolder() / AccountsManager::GuestFileName;
}

std::optional<std::string> ReadGuestCopy() {
    const std::string stored = Engine::ReadFile(GuestCopyPath()).value_or("");
    const std::string text(Engine::Trim(stored));
    const bool isIdentity = !text.empty() && text.size() <= 128 && std::ranges::all_of(text, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    return isIdentity ? std::optional(text) : std::nullopt;
}

void KeepGuestCopy(const std::string& identity) {
    if (identity.empty() || ReadGuestCopy() == identity) return;
    try {
        Engine::WriteFile(GuestCopyPath(), identity + "\n", Engine::FileAccess::OwnerOnly);
    } catch (const std::system_error& error) {
        StudioDebug::LogWarning("The second copy of the guest identity was not kept: {}", error.what());
    }
}

}  // namespace

std::optional<std::string> AccountsManager::GetGuestAccountUID() {
    const std::string& key = Platform::Deployment().AccountKey;
    if (Engine::Prefs().HasKey(key)) {
        // An empty identity was cleared on purpose, and a new one is made.
        std::string identity = Engine::Prefs().GetString(key);
        KeepGuestCopy(identity);
        return identity;
    }
    // The preferences were lost or damaged; the copy still holds the way to the player's save.
    const std::optional<std::string> copy = ReadGuestCopy();
    if (copy) {
        StudioDebug::LogWarning("The preferences hold no guest identity, so it is taken from its second copy");
        Engine::Prefs().SetString(key, *copy);
    }
    return copy;
}

std::string AccountsManager::GetOrGenerateGuestAccountUID() {
    const std::string stored = GetGuestAccountUID().value_or("");
    return stored.empty() ? GenerateAndSaveGuid() : stored;
}

std::string AccountsManager::GenerateAndSaveGuid() {
    const Core::OnlineEnvironment environment = CoreManager::Env();
    const std::string prefix = environment == Core::OnlineEnvironment::LIVE ? "" : Engine::EnumName(environment) + "_";
    const std::string identity = prefix + Engine::ReplaceAll(Platform::Crypto::NewGuid(), "-", "");
    Engine::Prefs().SetString(Platform::Deployment().AccountKey, identity);
    KeepGuestCopy(identity);
    return identity;
}

// The second app

Task<std::optional<std::string>> AccountsManager::GetTempProjectTokenAsync() {
    if (!ProjectAppTemp || !ProjectAppTemp->Auth().CurrentUser()) co_return std::nullopt;
    co_return AsText(co_await ProjectAppTemp->Functions().CallAsync("requestCurrentUserToken", {}));
}

Task<> AccountsManager::CacheTempProjectTokenAsyncVoid() {
    TempProjectTokenWaitHandle.Reset();
    try {
        TempProjectToken = co_await GetTempProjectTokenAsync();
    } catch (const Platform::CloudError& error) {
        StudioDebug::LogError("The other account's token cannot be fetched: {}", error.what());
        TempProjectToken.reset();
    }
    TempProjectTokenWaitHandle.Set();
}

// Display names

Task<> AccountsManager::UpdateCurrentUserProfile(CredentialProvider provider) {
    if (!CurrentUser_ || !IsBlank(CurrentUser_->DisplayName)) return {};
    const auto& entries = CurrentUser_->Providers;
    const auto entry =
        std::ranges::find(entries, GetProviderStringFromEnum(provider), &Platform::ProviderEntry::ProviderId);
    if (entry == entries.end() || IsBlank(entry->DisplayName)) return {};
    return ProjectAuth_->UpdateDisplayNameAsync(entry->DisplayName);
}

Task<> AccountsManager::UpdateDisplayNameToAny() {
    if (!CurrentUser_) return {};
    for (const Platform::ProviderEntry& entry : CurrentUser_->Providers) {
        if (!entry.DisplayName.empty()) return ProjectAuth_->UpdateDisplayNameAsync(entry.DisplayName);
    }
    return ProjectAuth_->UpdateDisplayNameAsync("");
}

}  // namespace Studio::Accounts
