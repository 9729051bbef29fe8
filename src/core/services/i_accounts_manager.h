// The account service as the framework and the features reach it; `AccountsManager` fills it.
#pragma once

#include <optional>

#include "engine/async/signals.h"
#include "platform/cloud/authentication.h"
#include "platform/cloud/functions.h"

namespace Studio::Accounts {

ENGINE_ENUM(AccountType, Guest, Social, Full);
ENGINE_ENUM(CredentialProvider, Email, GooglePlay, GameCenter, Gmail, CloudAccount, Facebook, Apple);

/// The player's cloud identity. One component of the boot scene implements it, and the root object hands it out.
class IAccountsManager {
public:
    /// The user id while nobody is signed in.
    static constexpr const char* NoUserID = "INTERNAL";

    virtual ~IAccountsManager() = default;

    virtual Engine::AsyncManualResetEvent& AccountsInitialisedWaitHandle() = 0;

    /// Set when the start-up sign-in has ended, whether or not anybody is signed in.
    virtual Engine::AsyncManualResetEvent& AccountsSocialWaitHandle() = 0;

    /// Null before initialisation.
    virtual Platform::IAuthentication* ProjectAuth() const = 0;
    virtual std::shared_ptr<const Platform::CloudUser> CurrentUser() const = 0;
    virtual AccountType CurrentUserAccountType() const = 0;
    virtual std::string UserID() const = 0;

    virtual Engine::Task<> IntialiseAccountsAsync() = 0;
    virtual Engine::Task<> GuestSignInAsync() = 0;

    /// True when the player took over an existing save.
    virtual Engine::Task<bool> ShowStartupPrompt() = 0;
    virtual void ShowInGameAccountOptions() = 0;
    virtual Engine::Task<> SocialOrGuestSignInAsyncVoid() = 0;

    virtual CredentialProvider GetCredentialProviderFromProviderString(std::string_view provider) const = 0;
    virtual std::string GetCurrentUserNameFromProvider() const = 0;

    /// These give nothing before initialisation.
    std::optional<Platform::CloudFunction> GetTimeFunction() const { return GetProjectCloudFunction("requestTime"); }
    std::optional<Platform::CloudFunction> GetResetUserFunction() const {
        return GetProjectCloudFunction("resetUserSaveVersion4");
    }
    std::optional<Platform::CloudFunction> GetUserFeedbackFunction() const {
        return GetProjectCloudFunction("sendUserFeedback");
    }
    virtual std::optional<Platform::CloudFunction> GetProjectCloudFunction(std::string functionName) const = 0;
};

}  // namespace Studio::Accounts
