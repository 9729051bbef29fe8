#include "core/studio_debug.h"
#include "online/accounts/accounts_manager.h"

namespace Studio::Accounts {
namespace {

using Engine::Task;
using Platform::CloudErrorCode;

bool IsOwnedByAnotherUser(CloudErrorCode code) {
    return code == CloudErrorCode::Failure || code == CloudErrorCode::EmailAlreadyInUse ||
           code == CloudErrorCode::CredentialAlreadyInUse;
}

}  // namespace

Task<> AccountsManager::GooglePlayLinkInitialAsync() {
    constexpr CredentialProvider provider = CredentialProvider::GooglePlay;
    if (CheckProvider(provider)) co_return;
    const Platform::Credential credential = co_await AsyncGetGooglePlayCredential();
    if (!CurrentUser_) {
        co_return Core::StudioDebug::LogError(
            "GooglePlayLinkInitialAsync aborted. credential = present currentuser:  acc. type: {}",
            Engine::EnumName(CurrentUserAccountType_));
    }

    const bool isGuest = CurrentUserAccountType_ == AccountType::Guest;
    const CloudErrorCode code = co_await TryLinkAccountsAsync(credential);
    if (code == CloudErrorCode::None) {
        co_await RefreshUserAsync(provider);
    } else if (!IsOwnedByAnotherUser(code)) {
        Core::StudioDebug::LogError("AsyncLinkAccountsWithoutSaveCheck unhandled error: {}", Engine::EnumName(code));
    } else if (isGuest) {
        // The guest and their save stay in the cloud as they are.
        co_await CredentialSignInAsync(credential, provider);
    }
}

Task<CloudErrorCode> AccountsManager::TryLinkAccountsAsync(Platform::Credential credential) {
    try {
        co_await ProjectAuth_->LinkCredentialAsync(credential);
    } catch (const Platform::CloudError& error) {
        co_return error.Code;
    }
    co_return CloudErrorCode::None;
}

}  // namespace Studio::Accounts
