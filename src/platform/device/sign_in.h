// The device's accounts, through which the player proves who they are.
#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"

namespace Platform {

struct SignInRequest {
    /// One of `ProviderIds`.
    std::string ProviderId;
    std::string ClientId;
    std::vector<std::string> Scopes;
    /// The SHA-256 of a nonce that whoever presents the token must know.
    std::string HashedNonce;
};

struct SignInAnswer {
    enum class Outcome { SignedIn, Cancelled, Failed };

    Outcome Result = Outcome::Failed;
    std::string Error;
    std::string Token;
    std::string AuthorisationCode;
};

/// The device's accounts, reached through `Platform::SignIn()`. They prove who the player is; the cloud's
/// authentication turns the proof into a user.
class ISignInServices {
public:
    static constexpr const char* CancelledError = "Authentication canceled";

    virtual ~ISignInServices() = default;

    /// Asks for the game-services account. Gives the error text, which is also empty when the device has no account.
    virtual Engine::Task<std::string> AuthenticateGameServicesAsync() = 0;
    virtual bool IsGameServicesAuthenticated() const = 0;

    /// The code that came with the authentication. Each code serves one exchange.
    virtual std::string ServerAuthCode() const = 0;
    virtual Engine::Task<std::string> RequestServerAuthCodeAsync() = 0;

    /// Shows a provider's prompt.
    virtual Engine::Task<SignInAnswer> PromptAsync(SignInRequest request) = 0;

    /// Makes the provider forget the player's choice of account.
    virtual void SignOut(std::string_view providerId) = 0;
};

}  // namespace Platform
