/*
 * Looks at the save of an account that may already belong to another user, by signing that user in
 * on a second app beside the main one. Both checks follow one path: sign in on the second app,
 * read the save, act on what was found, then sign the second app out. The full check can move the
 * player over to the other user, while the simple one at most shows a notice. Either can instead
 * move an account without a game to the signed-in player. The two apps keep separate sign-ins, so
 * the look itself leaves the player's own untouched.
 */
#include <nlohmann/json.hpp>

#include "core/studio_debug.h"
#include "data/save/database/save_class.h"
#include "data/save/records/player_data.h"
#include "engine/async/cancellation.h"
#include "online/accounts/project_accounts.h"
#include "presentation/ui/server_wait.h"
#include "state/state_manager.h"

namespace Studio::Accounts {
namespace {

using Engine::Task;
using Platform::Credential;
using Platform::FederatedProvider;
namespace StudioDebug = Core::StudioDebug;

/// The other user's save is only looked at, so its changes go nowhere.
class ReadOnlySave final : public Engine::Object, public Data::Database::INotifyDatabaseVariableChangedReceiver {
public:
    void HandleVariableChangedEvent(Data::Database::INotifyDatabaseVariableChanged&,
                                    Data::Database::DatabaseVariableChangeEventArgs&) override {}
};

/// Nothing when the text is not a player's save.
std::optional<int> LevelOf(const std::string& json) {
    // With exceptions turned off, malformed text yields a discarded value. Text such as [1] parses
    // but is no object, so it gives no level either.
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    try {
        // Declared before the save so that it is destroyed after it, since the save is created
        // with a reference to it.
        ReadOnlySave receiver;
        const auto save = Data::Database::SaveClass::Of(typeid(Data::Database::PlayerData)).Create(receiver, json);
        const auto* player = dynamic_cast<const Data::Database::PlayerData*>(save.get());
        return player ? std::optional(player->Level()) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

Task<> ProjectAccounts::CheckExistingAccountForSave(FederatedProvider provider, CredentialProvider providerId,
                                                    bool signInIfNoSaveFound) {
    // The task is returned without being awaited, so this function's parameters are gone by the
    // time the work resumes. CheckFullAsync therefore takes its arguments by value, and exactly
    // one of the two optionals is filled.
    return CheckFullAsync(std::nullopt, std::move(provider), providerId, signInIfNoSaveFound);
}

Task<> ProjectAccounts::CheckExistingAccountForSave(Credential credential, CredentialProvider provider,
                                                    bool signInIfNoSaveFound) {
    return CheckFullAsync(std::move(credential), std::nullopt, provider, signInIfNoSaveFound);
}

Task<> ProjectAccounts::CheckExistingAccountForSaveSimple(FederatedProvider provider, CredentialProvider providerId) {
    return CheckSimpleAsync(std::nullopt, std::move(provider), providerId);
}

Task<> ProjectAccounts::CheckExistingAccountForSaveSimple(Credential credential, CredentialProvider provider) {
    return CheckSimpleAsync(std::move(credential), std::nullopt, provider);
}

// A missing save leads to a sign-in or a claim, depending on signInIfNoSaveFound, and a level
// leads to the prompt. A read that gives neither changes nothing for the player.
Task<> ProjectAccounts::CheckFullAsync(std::optional<Credential> credential, std::optional<FederatedProvider> federated,
                                       CredentialProvider provider, bool signInIfNoSaveFound) {
    // Cleared before any early return, so an answer from an earlier check cannot pass for this
    // one's.
    UseExisitingSave = false;
    if (!ExistingSavePopup) co_return;
    // A game-services code serves one exchange, and the caller's may have served it.
    if (credential && provider == CredentialProvider::GooglePlay) credential = co_await AsyncGetGooglePlayCredential();
    if (!co_await SignInOtherUserAsync(credential, federated)) co_return;
    try {
        CacheTempProjectTokenAsyncVoid().Forget();
        const ExistingSaveRead read = co_await ReadExistingSaveAsync();
        // Only a credential signs in as itself; a federated account does so through the other app's token.
        const std::optional<Credential> proof = federated ? std::nullopt : credential;
        if (read.NoSave && signInIfNoSaveFound) co_await SignInAsOtherUserAsync(proof, provider);
        if (read.NoSave && !signInIfNoSaveFound) co_await ClaimAccountWithoutGameAsync(credential, federated, provider);
        if (read.Level) {
            ShowExisitingSavePrompt(*read.Level);
            // The answer is read as soon as this wait ends, so UseExisitingSave must be set before
            // the handle is.
            co_await ExisitingSavePromptWaitHandle.WaitAsync();
            // The sign-in is tried only after a yes. UseExisitingSave stays true only when both
            // succeed.
            if (UseExisitingSave && co_await SignInAsOtherUserAsync(proof, provider)) {
                CloseAll();
                StartUpPromptWaitHandle.Set();
                StateManagement::StateManager::ChangeState<StateManagement::State::Blackboard>();
            } else {
                // A takeover that could not sign in ends as a cancel, with the player as they were.
                UseExisitingSave = false;
                HideExisitingSavePrompt();
            }
        }
    } catch (...) {
        // Runs for cancellation too, so the other user does not stay signed in on the second app.
        // C++ allows no co_await inside a handler, so this has to remain a plain call.
        SignOutOtherUser();
        throw;
    }
    SignOutOtherUser();
    if (!federated) Presentation::ServerWait::Hide();
}

Task<> ProjectAccounts::CheckSimpleAsync(std::optional<Credential> credential,
                                         std::optional<FederatedProvider> federated, CredentialProvider provider) {
    if (credential && provider == CredentialProvider::GooglePlay) credential = co_await AsyncGetGooglePlayCredential();
    if (!co_await SignInOtherUserAsync(credential, federated)) co_return;
    try {
        CacheTempProjectTokenAsyncVoid().Forget();
        const ExistingSaveRead read = co_await ReadExistingSaveAsync();
        if (read.NoSave) co_await ClaimAccountWithoutGameAsync(credential, federated, provider);
        if (read.Level) {
            ShowExisitingSaveInGamePrompt();
            // Keeps the other user signed in on the second app until the notice is closed. No
            // answer is read, because this check never takes a save over.
            co_await ExisitingInGameSavePromptWaitHandle.WaitAsync();
        }
    } catch (...) {
        SignOutOtherUser();
        throw;
    }
    SignOutOtherUser();
}

Task<bool> ProjectAccounts::SignInOtherUserAsync(std::optional<Credential> credential,
                                                 std::optional<FederatedProvider> federated) {
    // The app is needed for the sign-in and the database for the read, so lacking either ends the
    // check before anything is sent.
    if (!ProjectAppTemp || !ProjectDatabaseTemp) co_return false;
    Platform::IAuthentication& auth = ProjectAppTemp->Auth();
    if (credential) {
        co_await auth.SignInWithCredentialAsync(*credential);
    } else if (federated) {
        co_await auth.SignInWithProviderAsync(*federated);
    }
    co_return auth.CurrentUser() != nullptr;
}

Task<ProjectAccounts::ExistingSaveRead> ProjectAccounts::ReadExistingSaveAsync() {
    ExistingSaveRead read;
    // Must follow a SignInOtherUserAsync that returned true, as the user is used without a null
    // check.
    const auto user = ProjectAppTemp->Auth().CurrentUser();
    const std::string path =
        Data::Database::SaveClass::Of(typeid(Data::Database::PlayerData)).Name() + "/" + user->UserId;
    std::string json;
    try {
        json = co_await ProjectDatabaseTemp->ReadAsync(path);
    } catch (const Engine::OperationCancelled&) {
        // Returns with neither field set, so a failed read is never mistaken for a missing save,
        // which would let the account be claimed.
        co_return read;
    } catch (const std::exception& error) {
        StudioDebug::LogError("The other account's save cannot be read: {}", error.what());
        co_return read;
    }
    if (json.empty() || json == "null") {
        read.NoSave = true;
    } else {
        // Text that holds no player's save leaves Level empty and NoSave false: with [1], the
        // account is neither offered nor claimed.
        read.Level = LevelOf(json);
    }
    co_return read;
}

Task<bool> ProjectAccounts::SignInAsOtherUserAsync(std::optional<Credential> credential, CredentialProvider provider) {
    // An Apple credential takes the token route below, as does a federated account, which arrives
    // here without a credential.
    if (credential && provider != CredentialProvider::Apple) {
        co_await CredentialSignInAsync(*credential, provider);
        co_return true;
    }
    // The check started fetching the token without awaiting it, so it may not have arrived yet.
    co_await TempProjectTokenWaitHandle.WaitAsync();
    if (!TempProjectToken || TempProjectToken->find_first_not_of(" \t\r\n") == std::string::npos) {
        StudioDebug::LogError("The other account has no sign-in token, so the player stays as they are");
        co_return false;
    }
    co_await TokenSignInAsync(*TempProjectToken, provider);
    co_return true;
}

Task<> ProjectAccounts::ClaimAccountWithoutGameAsync(std::optional<Credential> credential,
                                                     std::optional<FederatedProvider> federated,
                                                     CredentialProvider provider) {
    // A look at an account that nobody had yet makes it a user of its own, and a look that fails half-way leaves that
    // user without a game: left so, the account could never be linked again.
    Platform::IAuthentication* auth = ProjectAuth();
    // Checked before the unlink, so the account is not taken from its user when there is no
    // signed-in player to receive it.
    if (!auth || !auth->CurrentUser()) co_return;
    // Has to come before the link, because the account still belongs to the second app's user.
    co_await ProjectAppTemp->Auth().UnlinkAsync(GetProviderStringFromEnum(provider));
    if (credential) {
        // A game-services code serves one exchange, and the look has spent it.
        if (provider == CredentialProvider::GooglePlay) credential = co_await AsyncGetGooglePlayCredential();
        co_await auth->LinkCredentialAsync(*credential);
    } else if (federated) {
        co_await auth->LinkProviderAsync(*federated);
    }
    co_await RefreshUserAsync(provider);
}

void ProjectAccounts::SignOutOtherUser() {
    if (ProjectAppTemp) ProjectAppTemp->Auth().SignOut();
}

}  // namespace Studio::Accounts
