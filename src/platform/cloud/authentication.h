// The cloud's users and sign-in: who the player is to the cloud. Each app owns its authentication.
#pragma once

#include "engine/async/event.h"
#include "platform/cloud/cloud_types.h"

namespace Platform {

namespace ProviderIds {
/// The authentication service's own entry, which every user has.
inline constexpr const char* Service = "cloud";
inline constexpr const char* Password = "password";
inline constexpr const char* AndroidGames = "android-games";
inline constexpr const char* IosGames = "ios-games";
inline constexpr const char* WebAccount = "web-account";
inline constexpr const char* SocialNetwork = "social-network";
inline constexpr const char* IosAccount = "ios-account";
}  // namespace ProviderIds

/// One way in which a user can sign in.
struct ProviderEntry {
    std::string ProviderId;
    std::string DisplayName;
    std::string Email;
};

struct CloudUser {
    std::string UserId;
    std::string DisplayName;
    std::vector<ProviderEntry> Providers;
};

/// A provider's proof of who the player is. Never log one.
struct Credential {
    std::string ProviderId;
    std::string Token;
    /// When the provider was given a nonce's digest, the nonce itself.
    std::string RawNonce;
    std::string AccessToken;
};

/// A provider whose prompt the authentication client runs itself.
struct FederatedProvider {
    std::string ProviderId;
    std::vector<std::string> Scopes;
};

/// Who is signed in on one app. Owned by that app; the default app's user is kept between launches.
/// A call that fails, with `CloudError`, leaves the user as they were.
class IAuthentication {
public:
    virtual ~IAuthentication() = default;

    /// Null while nobody is signed in. It stays the same object, kept up to date, until another user signs in.
    virtual std::shared_ptr<const CloudUser> CurrentUser() const = 0;

    virtual Engine::Task<> SignInWithCustomTokenAsync(std::string token) = 0;

    /// An account that no user owns yet gets a new user.
    virtual Engine::Task<> SignInWithCredentialAsync(Credential credential) = 0;
    virtual Engine::Task<> SignInWithProviderAsync(FederatedProvider provider) = 0;
    virtual void SignOut() = 0;

    virtual Engine::Task<> LinkCredentialAsync(Credential credential) = 0;
    virtual Engine::Task<> LinkProviderAsync(FederatedProvider provider) = 0;
    virtual Engine::Task<> UnlinkAsync(std::string providerId) = 0;
    virtual Engine::Task<> UpdateDisplayNameAsync(std::string name) = 0;

    /// A short-lived proof of the signed-in user, for other servers.
    virtual Engine::Task<std::string> IdTokenAsync(bool forceRefresh) = 0;

    /// Raised by a sign-in, before its task completes, and by a sign-out.
    Engine::Event<> StateChanged;
};

}  // namespace Platform
