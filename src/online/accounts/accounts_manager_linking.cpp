/*
 * Links the signed-in player to an outside account, or signs them in with it, and unlinks one
 * again. A link path first obtains a proof: a credential from one of the getters, or for Apple a
 * FederatedProvider description. With a CurrentUser_ the proof goes to TryLinkAccountsAsync, which
 * turns exceptions into a CloudErrorCode; without one, the paths that can do so go to
 * CheckExistingAccountForSave and the others stop. A link that went through ends in
 * RefreshUserAsync, while a taken account leads to a save check, a sign-in or nothing, depending
 * on the path.
 */
#include "core/studio_debug.h"
#include "engine/async/cancellation.h"
#include "online/accounts/accounts_manager.h"
#include "platform/services.h"

namespace Studio::Accounts {
namespace {

using Engine::Task;
using Platform::CloudErrorCode;
using Platform::Credential;
using Platform::FederatedProvider;
namespace StudioDebug = Core::StudioDebug;

/// The codes of a credential that another user owns. A general failure counts: the client gives it for a game-services
/// account that is taken.
bool IsOwnedByAnotherUser(CloudErrorCode code) {
    // ProviderAlreadyLinked is left out because it concerns the current user, not another one. A
    // true answer sends most callers on to the owner's account, so a code added here changes their
    // course as well as the level LogCode picks.
    return code == CloudErrorCode::Failure || code == CloudErrorCode::EmailAlreadyInUse ||
           code == CloudErrorCode::CredentialAlreadyInUse;
}

/// A federated provider's prompt never gives the general failure for a taken account.
bool IsFederatedOwnedByAnotherUser(CloudErrorCode code) {
    // Failure therefore falls to the callers' last branch, where it is logged and no save check
    // starts.
    return code == CloudErrorCode::EmailAlreadyInUse || code == CloudErrorCode::CredentialAlreadyInUse;
}

// The game-services getters return a plain Credential, not an optional, so an empty token is how a
// missing proof shows.
bool HasCredential(const Credential& credential) {
    return !credential.Token.empty();
}

/// A link that went through, or met an account that another user owns, is an outcome the player chose; a cancelled
/// prompt, a lost connection or a provider linked already is theirs or the network's. Only the rest is the game's
/// fault.
void LogCode(std::string_view text, CloudErrorCode code) {
    using enum CloudErrorCode;
    const std::string line = fmt::format("{}{}", text, Engine::EnumName(code));
    // CredentialAlreadyInUse is logged plainly, ProviderAlreadyLinked as a warning, and a code in
    // neither group as an error. The wide ownership test is used here, so Failure is logged
    // plainly for federated links too.
    if (code == None || code == Cancelled || IsOwnedByAnotherUser(code)) {
        StudioDebug::Log(line);
    } else if (code == Unavailable || code == ProviderAlreadyLinked) {
        StudioDebug::LogWarning(line);
    } else {
        StudioDebug::LogError(line);
    }
}

}  // namespace

// The game-services accounts

Task<> AccountsManager::GooglePlayLinkInitialAsync() {
    // The getter is passed as a member pointer so that one body can serve both game services; the
    // name is only for the line logged when the link is aborted.
    return GameServicesLinkInitialAsync(CredentialProvider::GooglePlay, &AccountsManager::AsyncGetGooglePlayCredential,
                                        "GooglePlayLinkInitialAsync");
}

Task<> AccountsManager::GameCenterLinkInitialAsync() {
    return GameServicesLinkInitialAsync(CredentialProvider::GameCenter, &AccountsManager::AsyncGetGameCenterCredential,
                                        "GameCenterLinkInitialAsync");
}

// Unlike the initial link, this one signs in to the game services first if need be, and goes on
// even without a CurrentUser_.
Task<> AccountsManager::GooglePlayLinkAsync() {
    return GameServicesLinkAsync(CredentialProvider::GooglePlay, &AccountsManager::AsyncGetGooglePlayCredential,
                                 "GooglePlayLinkAsync");
}

Task<> AccountsManager::GameCenterLinkAsync() {
    return GameServicesLinkAsync(CredentialProvider::GameCenter, &AccountsManager::AsyncGetGameCenterCredential,
                                 "GameCenterLinkAsync");
}

// Needs a CurrentUser_: without one the shared body logs and stops instead of looking for an
// existing account.
Task<> AccountsManager::GooglePlayLinkSimpleAsync() {
    return GameServicesLinkSimpleAsync(CredentialProvider::GooglePlay, &AccountsManager::AsyncGetGooglePlayCredential,
                                       "GooglePlayLinkSimpleAsync");
}

Task<> AccountsManager::GameCenterLinkSimpleAsync() {
    return GameServicesLinkSimpleAsync(CredentialProvider::GameCenter, &AccountsManager::AsyncGetGameCenterCredential,
                                       "GameCenterLinkSimpleAsync");
}

// Makes no attempt to authenticate the game services, unlike the two methods after it. An
// exception from the getter is not caught here and reaches whoever awaits the task;
// AsyncGetGameCenterCredential throws one when its prompt does not end in a sign-in.
Task<> AccountsManager::GameServicesLinkInitialAsync(CredentialProvider provider, CredentialGetter getCredential,
                                                     std::string operation) {
    // Tested before the getter runs, so a player who is linked already meets no prompt.
    if (CurrentUser_ && CheckProvider(provider)) co_return;
    const Credential credential = co_await (this->*getCredential)();
    // The iOS form is not the start-up's, and stops without a word.
    const bool quiet = provider == CredentialProvider::GameCenter;
    // CurrentUser_ is read again because it may have changed while the credential was being
    // fetched.
    if (!HasCredential(credential) || !CurrentUser_) {
        if (!quiet) LogLinkAborted(operation, HasCredential(credential));
        co_return;
    }
    // A guest may be moved to the account that owns the credential. A player with any other
    // account type stays where they are: if the credential is taken, AsyncLinkAccountsSimple
    // leaves it at that.
    if (CurrentUserAccountType_ == AccountType::Guest) {
        co_await AsyncLinkAccountsWithoutSaveCheckPrompt(credential, provider);
    } else {
        co_await AsyncLinkAccountsSimple(credential, provider);
    }
}

// Authenticates, skips a provider that is linked already, fetches the credential and then chooses
// by CurrentUser_. The provider and the getter must belong together, as the provider goes on to
// RefreshUserAsync and the getter alone decides what is sent.
Task<> AccountsManager::GameServicesLinkAsync(CredentialProvider provider, CredentialGetter getCredential,
                                              std::string operation) {
    // With the second argument false, a refusal stored under SocialCancelKey still holds, and
    // SocialAuthenticateAsync returns without asking.
    if (!Platform::SignIn().IsGameServicesAuthenticated()) co_await SocialAuthenticateAsync(false, false);
    // SocialAuthenticateAsync gives no result: it also returns after a refusal, a timeout or an
    // earlier attempt, so the state has to be asked for again.
    if (!Platform::SignIn().IsGameServicesAuthenticated()) co_return;
    if (CurrentUser_ && CheckProvider(provider)) co_return;
    const Credential credential = co_await (this->*getCredential)();
    if (!HasCredential(credential)) co_return LogLinkAborted(operation, false);
    // With nobody signed in there is nothing to link to, so the credential is used to look for an
    // existing account. The last argument is true on this route and false when a failed link leads
    // to the same check.
    if (CurrentUser_) {
        co_await AsyncLinkAccountsWithSaveCheck(credential, provider);
    } else {
        co_await CheckExistingAccountForSave(credential, provider, true);
    }
}

Task<> AccountsManager::GameServicesLinkSimpleAsync(CredentialProvider provider, CredentialGetter getCredential,
                                                    std::string operation) {
    // The player asked for it here, so an earlier refusal does not stand in the way.
    if (!Platform::SignIn().IsGameServicesAuthenticated()) co_await SocialAuthenticateAsync(false, true);
    // Ends without a log line of its own; telling the player is left to the caller, which can ask
    // CheckProvider.
    if (!Platform::SignIn().IsGameServicesAuthenticated()) co_return;
    if (CurrentUser_ && CheckProvider(provider)) co_return;
    const Credential credential = co_await (this->*getCredential)();
    // Either lack ends the link. The log line tells them apart, since it prints the credential and
    // the user separately.
    if (!HasCredential(credential) || !CurrentUser_) co_return LogLinkAborted(operation, HasCredential(credential));
    co_await AsyncLinkAccountsWithSaveCheckSimple(credential, provider);
}

void AccountsManager::LogLinkAborted(std::string_view operation, bool hasCredential) const {
    // In the live game this line reaches the crash reporter, so it tells only whether there was a proof, never which.
    StudioDebug::LogError("{} aborted. credential = {} currentuser: {} acc. type: {}", operation,
                          hasCredential ? "present" : "none", CurrentUser_ ? "present" : "none",
                          Engine::EnumName(CurrentUserAccountType_));
}

// The web account, the social network and the iOS account

Task<> AccountsManager::GoogleAccountLinkAsync() {
    // The getter has waited for connectivity and logged a failed prompt by the time it returns;
    // nullopt stands for both a cancelled and a failed one.
    const std::optional<Credential> credential = co_await AsyncGetGoogleAccountCredential();
    // Signing out of the web account clears the provider's side after a prompt that gave no
    // credential. The co_return of a void call just runs it and ends the coroutine.
    if (!credential) co_return Platform::SignIn().SignOut(Platform::ProviderIds::WebAccount);
    if (CurrentUser_) {
        co_await AsyncLinkAccountsWithSaveCheck(*credential, CredentialProvider::Gmail);
    } else {
        co_await CheckExistingAccountForSave(*credential, CredentialProvider::Gmail, true);
    }
}

Task<> AccountsManager::GoogleAccountLinkSimpleAsync() {
    const std::optional<Credential> credential = co_await AsyncGetGoogleAccountCredential();
    // A credential without a CurrentUser_ is dropped here as well, and the provider is signed out
    // so that it does not stay signed in with nothing linked to it.
    if (!credential || !CurrentUser_) co_return Platform::SignIn().SignOut(Platform::ProviderIds::WebAccount);
    co_await AsyncLinkAccountsWithSaveCheckSimple(*credential, CredentialProvider::Gmail);
}

Task<> AccountsManager::FacebookAccountLinkAsync() {
    const std::optional<Credential> credential = co_await AsyncGetFacebookAccountCredential();
    // Same rule as for the web account, with the social network's own id.
    if (!credential) co_return Platform::SignIn().SignOut(Platform::ProviderIds::SocialNetwork);
    if (CurrentUser_) {
        co_await AsyncLinkAccountsWithSaveCheck(*credential, CredentialProvider::Facebook);
    } else {
        co_await CheckExistingAccountForSave(*credential, CredentialProvider::Facebook, true);
    }
}

Task<> AccountsManager::FacebookAccountLinkSimpleAsync() {
    const std::optional<Credential> credential = co_await AsyncGetFacebookAccountCredential();
    // Covers both a prompt without a credential and a user who is gone by the time it is answered.
    if (!credential || !CurrentUser_) co_return Platform::SignIn().SignOut(Platform::ProviderIds::SocialNetwork);
    co_await AsyncLinkAccountsWithSaveCheckSimple(*credential, CredentialProvider::Facebook);
}

// Describes the provider by its id string and the scope asked for. No credential is fetched
// beforehand: the description itself goes to LinkProviderAsync, which is why Apple uses the
// FederatedProvider overloads.
FederatedProvider AccountsManager::AppleProvider() {
    return {GetProviderStringFromEnum(CredentialProvider::Apple), {"email"}};
}

// Has no sign-out branch, because no prompt has run before the user is tested.
Task<> AccountsManager::AppleAccountLinkAsync() {
    if (CurrentUser_) {
        co_await AsyncLinkAccountsWithSaveCheck(AppleProvider(), CredentialProvider::Apple);
    } else {
        co_await CheckExistingAccountForSave(AppleProvider(), CredentialProvider::Apple, true);
    }
}

// Does nothing at all without a CurrentUser_, not even log.
Task<> AccountsManager::AppleAccountLinkSimpleAsync() {
    if (CurrentUser_) co_await AsyncLinkAccountsWithSaveCheckSimple(AppleProvider(), CredentialProvider::Apple);
}

// Linking

Task<AccountsManager::TryLinkResult> AccountsManager::TryLinkAccountsAsync(Credential credential,
                                                                           CredentialProvider /*credentialProvider*/) {
    // The credential is copied into the result before it is moved into the call below. Callers
    // need that copy when the account is taken, to sign in or check for a save with the same
    // proof.
    TryLinkResult result{.Credential = credential};
    // The first handler that matches takes the exception, so the two specific ones stand before
    // std::exception. ProjectAuth_ is used without a test and must be set.
    try {
        co_await ProjectAuth_->LinkCredentialAsync(std::move(credential));
    } catch (const Platform::CloudError& error) {
        result.Error = error.Code;
    } catch (const Engine::OperationCancelled&) {
        result.Error = CloudErrorCode::Cancelled;
    } catch (const std::exception& error) {
        // Not linked, whatever went wrong: such a failure must never read as success or as a taken account.
        StudioDebug::LogWarning("The link failed: {}", error.what());
        result.Error = CloudErrorCode::Unavailable;
    }
    co_return result;
}

// Returns the bare code, for the caller still holds the provider description and needs no copy
// back. Its handlers give the same codes as the credential overload: a CloudError its own, a
// cancelled operation Cancelled, anything else derived from std::exception Unavailable.
Task<CloudErrorCode> AccountsManager::TryLinkAccountsAsync(FederatedProvider provider) {
    try {
        co_await ProjectAuth_->LinkProviderAsync(std::move(provider));
    } catch (const Platform::CloudError& error) {
        co_return error.Code;
    } catch (const Engine::OperationCancelled&) {
        co_return CloudErrorCode::Cancelled;
    } catch (const std::exception& error) {
        StudioDebug::LogWarning("The link failed: {}", error.what());
        co_return CloudErrorCode::Unavailable;
    }
    co_return CloudErrorCode::None;
}

// Leaves the current user in place whatever happens. A credential owned by somebody else ends here
// without a log line or a prompt, and RefreshUserAsync runs only after a link that went through.
Task<> AccountsManager::AsyncLinkAccountsSimple(Credential credential, CredentialProvider provider) {
    const TryLinkResult result = co_await TryLinkAccountsAsync(std::move(credential), provider);
    if (result.Error == CloudErrorCode::None) {
        co_await RefreshUserAsync(provider);
    } else if (!IsOwnedByAnotherUser(result.Error)) {
        LogCode("AsyncLinkAccountsWithoutSaveCheck unhandled error: ", result.Error);
    }
}

// Switches to the credential's owner without asking, so it suits only a user who can be left
// behind; the initial link calls it for guests alone.
Task<> AccountsManager::AsyncLinkAccountsWithoutSaveCheckPrompt(Credential credential, CredentialProvider provider) {
    const TryLinkResult result = co_await TryLinkAccountsAsync(std::move(credential), provider);
    if (result.Error == CloudErrorCode::None) {
        co_await RefreshUserAsync(provider);
    } else if (IsOwnedByAnotherUser(result.Error)) {
        // The guest and their save stay in the cloud as they are.
        co_await CredentialSignInAsync(result.Credential, provider);
    } else {
        LogCode("AsyncLinkAccountsWithoutSaveCheck unhandled error: ", result.Error);
    }
}

// On a taken account the player stays as they are until CheckExistingAccountForSave has run. It
// gets result.Credential, since the parameter was moved from in the first line.
Task<> AccountsManager::AsyncLinkAccountsWithSaveCheck(Credential credential, CredentialProvider provider) {
    const TryLinkResult result = co_await TryLinkAccountsAsync(std::move(credential), provider);
    if (result.Error == CloudErrorCode::None) {
        LogCode("AsyncLinkAccountsWithSaveCheck error: ", result.Error);
        co_await RefreshUserAsync(provider);
    } else if (IsOwnedByAnotherUser(result.Error)) {
        LogCode("AsyncLinkAccountsWithSaveCheck error: ", result.Error);
        co_await CheckExistingAccountForSave(result.Credential, provider, false);
    } else {
        LogCode("AsyncLinkAccountsWithSaveCheck unhandled error: ", result.Error);
    }
}

// Follows the same three branches, but sends a taken account to the Simple check.
Task<> AccountsManager::AsyncLinkAccountsWithSaveCheckSimple(Credential credential, CredentialProvider provider) {
    const TryLinkResult result = co_await TryLinkAccountsAsync(std::move(credential), provider);
    if (result.Error == CloudErrorCode::None) {
        co_await RefreshUserAsync(provider);
    } else if (IsOwnedByAnotherUser(result.Error)) {
        co_await CheckExistingAccountForSaveSimple(result.Credential, provider);
    } else {
        LogCode("AsyncLinkAccountsWithSaveCheckSimple unhandled error: ", result.Error);
    }
}

Task<> AccountsManager::AsyncLinkAccountsWithSaveCheck(FederatedProvider provider, CredentialProvider providerId) {
    // Passed as a copy, not moved, because the branch for a taken account hands the same provider
    // on.
    const CloudErrorCode code = co_await TryLinkAccountsAsync(provider);
    if (code == CloudErrorCode::None) {
        StudioDebug::Log("AsyncLinkAccountsWithSaveCheck no error linked");
        co_await RefreshUserAsync(providerId);
    } else if (IsFederatedOwnedByAnotherUser(code)) {
        LogCode("AsyncLinkAccountsWithSaveCheck error: ", code);
        co_await CheckExistingAccountForSave(std::move(provider), providerId, false);
    } else {
        LogCode("AsyncLinkAccountsWithSaveCheck unhandled error: ", code);
    }
}

Task<> AccountsManager::AsyncLinkAccountsWithSaveCheckSimple(FederatedProvider provider,
                                                             CredentialProvider providerId) {
    // The copy keeps provider whole for the save check below, where it is finally moved.
    const CloudErrorCode code = co_await TryLinkAccountsAsync(provider);
    if (code == CloudErrorCode::None) {
        StudioDebug::Log("AsyncLinkAccountsWithSaveCheckSimple no error linked");
        co_await RefreshUserAsync(providerId);
    } else if (IsFederatedOwnedByAnotherUser(code)) {
        LogCode("AsyncLinkAccountsWithSaveCheckSimple error: ", code);
        co_await CheckExistingAccountForSaveSimple(std::move(provider), providerId);
    } else {
        LogCode("AsyncLinkAccountsWithSaveCheckSimple unhandled error: ", code);
    }
}

// Unlinking

Task<> AccountsManager::UnlinkCredentialAsync(CredentialProvider credential) {
    // The shared pointer keeps this user, and with it the entry found below, alive across the
    // awaits that follow. Without a user the method ends before any sign-out.
    const std::shared_ptr<const Platform::CloudUser> user = ProjectAuth_ ? ProjectAuth_->CurrentUser() : nullptr;
    if (!user) co_return;
    const std::string providerId = GetProviderStringFromEnum(credential);
    // The projection compares each entry's ProviderId with the wanted string. A provider missing
    // from the table gives "no-provider".
    const auto entry = std::ranges::find(user->Providers, providerId, &Platform::ProviderEntry::ProviderId);
    // Worked out before the unlink, while the entry is still there to compare. If both names are
    // "Ann", the player's name came with this provider and is replaced below; if the player is
    // "Bea", it stays.
    const bool carriesItsName =
        entry != user->Providers.end() && CurrentUser_ && entry->DisplayName == CurrentUser_->DisplayName;
    // An exception from here skips the renaming and the sign-out, so both happen only when the
    // unlink did not fail.
    if (entry != user->Providers.end()) co_await ProjectAuth_->UnlinkAsync(providerId);
    if (carriesItsName) co_await UpdateDisplayNameToAny();
    // Runs for Facebook even when the user had no such entry.
    if (credential == CredentialProvider::Facebook) Platform::SignIn().SignOut(Platform::ProviderIds::SocialNetwork);
}

}  // namespace Studio::Accounts
