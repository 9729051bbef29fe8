// The accounts service: signs the player in at start-up, keeps one session per account and reaches the cloud's
// functions. A component of the boot scene; the game's subclass adds the account screens.
//
// accounts_manager.cpp holds start-up and the cloud side, _providers.cpp the device's sign-in services, and
// _linking.cpp the attaching of a provider to a user.
#pragma once

#include "core/services/i_accounts_manager.h"
#include "engine/scene/component.h"
#include "platform/cloud/cloud.h"
#include "platform/device/sign_in.h"

namespace Studio::Accounts {

class AccountsManager : public Engine::Component, public IAccountsManager {
public:
    /// Beside the preferences in the data folder: the second copy of the guest identity.
    static constexpr const char* GuestFileName = "guest";

    static constexpr const char* SocialCancelKey = "social-auth-canceled";
    static constexpr const char* ForcedSignOutKey = "forced-sign-out";

    Engine::AsyncManualResetEvent& AccountsInitialisedWaitHandle() override { return AccountsInitialisedWaitHandle_; }
    Engine::AsyncManualResetEvent& AccountsSocialWaitHandle() override { return AccountsSocialWaitHandle_; }
    Platform::IAuthentication* ProjectAuth() const override { return ProjectAuth_; }
    std::shared_ptr<const Platform::CloudUser> CurrentUser() const override { return CurrentUser_; }
    AccountType CurrentUserAccountType() const override { return CurrentUserAccountType_; }
    std::string UserID() const override { return CurrentUser_ ? CurrentUser_->UserId : NoUserID; }
    virtual std::string ProjectID() const = 0;

    // Start-up and the cloud

    Engine::Task<> IntialiseAccountsAsync() override;
    Engine::Task<> SocialOrGuestSignInAsyncVoid() override;
    Engine::Task<> GuestSignInAsync() override;
    Engine::Task<> CredentialSignInAsync(Platform::Credential credential, CredentialProvider provider);

    /// Does nothing with a blank token.
    Engine::Task<> TokenSignInAsync(std::string token, CredentialProvider provider);

    /// Stores the player's changes, signs out and quits. The next launch starts with nobody signed in.
    Engine::Task<> ForceSignOutAsyncVoid();

    /// Gives a user without a name that of the provider's account.
    Engine::Task<> UpdateCurrentUserProfile(CredentialProvider provider);
    Engine::Task<> UpdateDisplayNameToAny();
    std::optional<Platform::CloudFunction> GetProjectCloudFunction(std::string functionName) const override;

    // Providers

    /// Asks for the game-services account: once in a run, and not when the player has declined before.
    Engine::Task<> SocialAuthenticateAsync(bool forcedSignOut, bool ignoreCancelled);
    static void PreventInitialSocialSignInPopup(bool prevent);

    Engine::Task<Platform::Credential> AsyncGetGooglePlayCredential();
    Engine::Task<Platform::Credential> AsyncGetGameCenterCredential();

    /// These give nothing when the player cancels or the provider fails.
    Engine::Task<std::optional<Platform::Credential>> AsyncGetGoogleAccountCredential();
    Engine::Task<std::optional<Platform::Credential>> AsyncGetFacebookAccountCredential();
    Engine::Task<std::optional<Platform::Credential>> AppleGetCredentialAsync();

    Engine::Task<> GooglePlaySignInAsync();
    Engine::Task<> GameCenterSignInAsync();

    /// Logs a failure and does not pass it on.
    Engine::Task<> ProviderSignInAsync(Platform::FederatedProvider provider, CredentialProvider providerId);

    bool CheckProvider(CredentialProvider toCheck) const;
    static std::string GetProviderStringFromEnum(CredentialProvider provider);
    CredentialProvider GetCredentialProviderFromProviderString(std::string_view provider) const override;
    std::string GetCurrentUserNameFromProvider() const override;
    Engine::Task<std::string> GetCurrentUserTokenAsync(bool forceRefresh);

    static std::string GenerateRandomString(int length);
    static std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce);

    // Linking. The Initial forms run at start-up and ask nothing; the plain forms serve the start-up account options,
    // and sign in when nobody is; the Simple forms serve the in-game options, and only tell of an account that is
    // taken.

    /// Adds the game-services account to the signed-in user. When another user owns it, a guest becomes that user.
    Engine::Task<> GooglePlayLinkInitialAsync();
    Engine::Task<> GameCenterLinkInitialAsync();
    Engine::Task<> GooglePlayLinkAsync();
    Engine::Task<> GameCenterLinkAsync();
    Engine::Task<> GooglePlayLinkSimpleAsync();
    Engine::Task<> GameCenterLinkSimpleAsync();

    /// What a link attempt came to. `Credential` signs in to the user who owns the account, when another does.
    struct TryLinkResult {
        Platform::CloudErrorCode Error = Platform::CloudErrorCode::None;
        Platform::Credential Credential;
    };

protected:
    /// Whether this installation keeps a guest's identity, which stays when the guest signs out.
    static bool HasGuestIdentity() { return GetGuestAccountUID().has_value(); }

    Engine::Task<> GoogleAccountLinkAsync();
    Engine::Task<> FacebookAccountLinkAsync();
    Engine::Task<> AppleAccountLinkAsync();
    Engine::Task<> GoogleAccountLinkSimpleAsync();
    Engine::Task<> FacebookAccountLinkSimpleAsync();
    Engine::Task<> AppleAccountLinkSimpleAsync();

    /// Detaches the provider from the signed-in user; a user who carried its name takes another.
    Engine::Task<> UnlinkCredentialAsync(CredentialProvider credential);

    // The look at another user's save, for an account that the player brings and that user owns. The full forms may
    // take that save over; the Simple forms only tell the player.

    virtual Engine::Task<> CheckExistingAccountForSave(Platform::FederatedProvider provider,
                                                       CredentialProvider providerId, bool signInIfNoSaveFound) = 0;
    virtual Engine::Task<> CheckExistingAccountForSave(Platform::Credential credential, CredentialProvider provider,
                                                       bool signInIfNoSaveFound) = 0;
    virtual Engine::Task<> CheckExistingAccountForSaveSimple(Platform::FederatedProvider provider,
                                                             CredentialProvider providerId) = 0;
    virtual Engine::Task<> CheckExistingAccountForSaveSimple(Platform::Credential credential,
                                                             CredentialProvider provider) = 0;

    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    void ProjectAuthStateChanged();
    /// What follows every sign-in and link.
    Engine::Task<> RefreshUserAsync(CredentialProvider provider);

    /// Fetches into `TempProjectToken` a token that signs the main app in as the second app's user.
    Engine::Task<> CacheTempProjectTokenAsyncVoid();

    /// Lets another user's save be looked at while the player stays signed in. Null before initialisation.
    Platform::ICloudApp* ProjectAppTemp = nullptr;
    /// The second app's view of the game's database in this environment. Null before initialisation.
    Platform::IRealtimeDatabase* ProjectDatabaseTemp = nullptr;
    Engine::AsyncManualResetEvent TempProjectTokenWaitHandle;
    std::optional<std::string> TempProjectToken;
    bool SocialSignInAttempted = false;

private:
    static Engine::Task<> WaitForConnectivityAsync();
    static Engine::Task<> CheckAndUpdateCloudDependencies();
    Engine::Task<> SignInAtStartUpAsync();
    Engine::Task<> UpdateUserSession();
    static void HandleSessionValueChanged(const std::optional<Platform::CloudFields>& snapShot);
    void CacheCurrentUserAccountType();

    /// The installation's only way back to a guest's save. It is never logged or shown.
    /// Restores the identity from its second copy when the preferences have lost it.
    static std::optional<std::string> GetGuestAccountUID();
    static std::string GetOrGenerateGuestAccountUID();
    static std::string GenerateAndSaveGuid();
    Engine::Task<std::optional<std::string>> GetGuestTokenAsync();
    Engine::Task<std::optional<std::string>> GetTempProjectTokenAsync();
    Engine::Task<> CustomTokenSignInAsync(std::string customToken);

    Engine::Task<> AwaitAuthenticationAnswerAsync();
    Engine::Task<> SocialAuthenticateTimeoutAsync();
    static Engine::Task<Platform::SignInAnswer> AppleGetLoginCredentialAsync(std::string rawNonce);

    Engine::Task<TryLinkResult> TryLinkAccountsAsync(Platform::Credential credential,
                                                     CredentialProvider credentialProvider);
    Engine::Task<Platform::CloudErrorCode> TryLinkAccountsAsync(Platform::FederatedProvider provider);
    Engine::Task<> AsyncLinkAccountsSimple(Platform::Credential credential, CredentialProvider provider);
    Engine::Task<> AsyncLinkAccountsWithoutSaveCheckPrompt(Platform::Credential credential,
                                                           CredentialProvider provider);
    Engine::Task<> AsyncLinkAccountsWithSaveCheck(Platform::Credential credential, CredentialProvider provider);
    Engine::Task<> AsyncLinkAccountsWithSaveCheckSimple(Platform::Credential credential, CredentialProvider provider);
    Engine::Task<> AsyncLinkAccountsWithSaveCheck(Platform::FederatedProvider provider, CredentialProvider providerId);
    Engine::Task<> AsyncLinkAccountsWithSaveCheckSimple(Platform::FederatedProvider provider,
                                                        CredentialProvider providerId);

    /// The same game-services steps for either platform; `getCredential` is `AsyncGetGooglePlayCredential` or
    /// `AsyncGetGameCenterCredential`.
    using CredentialGetter = Engine::Task<Platform::Credential> (AccountsManager::*)();
    Engine::Task<> GameServicesLinkInitialAsync(CredentialProvider provider, CredentialGetter getCredential,
                                                std::string operation);
    Engine::Task<> GameServicesLinkAsync(CredentialProvider provider, CredentialGetter getCredential,
                                         std::string operation);
    Engine::Task<> GameServicesLinkSimpleAsync(CredentialProvider provider, CredentialGetter getCredential,
                                               std::string operation);
    void LogLinkAborted(std::string_view operation, bool hasCredential) const;
    static Platform::FederatedProvider AppleProvider();

    Engine::AsyncManualResetEvent AccountsInitialisedWaitHandle_;
    Engine::AsyncManualResetEvent AccountsSocialWaitHandle_;
    Platform::IAuthentication* ProjectAuth_ = nullptr;
    Platform::IFunctions* ProjectFunctions = nullptr;
    Platform::Listener SessionReferenceListener;
    std::shared_ptr<const Platform::CloudUser> CurrentUser_;
    AccountType CurrentUserAccountType_ = AccountType::Guest;
    /// The user for whom the session document was last written.
    std::string CurrentUserID;
    bool Initialised = false;

    Engine::AsyncAutoResetEventAll SocialAuthenticateWaitHandle;
    bool LostFocusDuringSocialAuthenticate = false;
    bool GooglePlayAuthCalledOnce = false;
};

}  // namespace Studio::Accounts
