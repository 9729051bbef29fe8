// The embedded cloud's authentication for one app.
#pragma once

#include "platform/cloud/embedded/user_store.h"

namespace Platform::Embedded {

/// One app's authentication. It holds a session token, which the app's other clients present with each call.
class AuthClient final : public IAuthentication {
public:
    /// `sessionFile` keeps the user between launches; empty to keep nobody.
    AuthClient(UserStore& users, std::filesystem::path sessionFile);

    /// Empty while nobody is signed in.
    const std::string& Session() const { return Session_; }

    /// Nothing for no session, and for one that has ended.
    std::optional<std::string> UserOf(const std::string& session) const;

    std::shared_ptr<const CloudUser> CurrentUser() const override { return User_; }
    Engine::Task<> SignInWithCustomTokenAsync(std::string token) override;
    Engine::Task<> SignInWithCredentialAsync(Credential credential) override;
    Engine::Task<> SignInWithProviderAsync(FederatedProvider provider) override;
    void SignOut() override;
    Engine::Task<> LinkCredentialAsync(Credential credential) override;
    Engine::Task<> LinkProviderAsync(FederatedProvider provider) override;
    Engine::Task<> UnlinkAsync(std::string providerId) override;
    Engine::Task<> UpdateDisplayNameAsync(std::string name) override;
    Engine::Task<std::string> IdTokenAsync(bool forceRefresh) override;

private:
    void RestoreSession();
    void BeginSession(const std::string& userId);

    /// Reaches the server, and gives the user for whom the call was made.
    Engine::Task<std::string> CallAsUserAsync(std::string callName);
    void Refresh();

    UserStore& Users_;
    std::filesystem::path SessionFile_;
    std::string Session_;
    std::string IdToken_;
    std::shared_ptr<CloudUser> User_;
};

}  // namespace Platform::Embedded
