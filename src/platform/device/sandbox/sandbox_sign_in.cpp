/*
 * Stands in for the sign-in providers by issuing tokens straight into the embedded cloud's
 * UserStore. Each request goes through PromptAsync, where the simulated trip can cancel or fail,
 * an account is chosen, and a token is stored for the cloud to redeem later. The two game services
 * calls build on it and differ in how they report a failure and whether they keep the token.
 */
#include "platform/device/sandbox/sandbox_sign_in.h"

#include "platform/crypto.h"
#include "platform/scenario.h"
#include "platform/services.h"

namespace Platform {
namespace {

// The scenario's entry wins. Without one, the game services have no account and any other provider
// gets "Player".
std::optional<std::string> ChosenAccount(const std::string& providerId) {
    const auto& accounts = CurrentOptions().Scenario->Accounts;
    if (const auto found = accounts.find(providerId); found != accounts.end()) return found->second;
    const bool isGameServices = providerId == ProviderIds::AndroidGames || providerId == ProviderIds::IosGames;
    return isGameServices ? std::nullopt : std::optional<std::string>("Player");
}

class SandboxSignIn final : public ISignInServices {
public:
    explicit SandboxSignIn(Embedded::UserStore& users) : Users_(users) {}

    Engine::Task<std::string> AuthenticateGameServicesAsync() override {
        const SignInAnswer answer = co_await PromptAsync({.ProviderId = ProviderIds::AndroidGames});
        // A failed prompt carries no token, so it also clears an earlier sign-in. A missing
        // account is reported as no error, so an empty result does not prove a sign-in;
        // IsGameServicesAuthenticated does.
        ServerAuthCode_ = answer.Token;
        co_return answer.Error == NoAccountError ? "" : answer.Error;
    }

    bool IsGameServicesAuthenticated() const override { return !ServerAuthCode_.empty(); }
    std::string ServerAuthCode() const override { return ServerAuthCode_; }

    // Prompts anew because UserStore deletes an AndroidGames token when it is redeemed. The code
    // kept in ServerAuthCode_ stays as it was.
    Engine::Task<std::string> RequestServerAuthCodeAsync() override {
        const SignInAnswer answer = co_await PromptAsync({.ProviderId = ProviderIds::AndroidGames});
        if (answer.Result != SignInAnswer::Outcome::SignedIn)
            throw CloudError(CloudErrorCode::Unavailable, answer.Error);
        co_return answer.Token;
    }

    Engine::Task<SignInAnswer> PromptAsync(SignInRequest request) override {
        const CallOutcome outcome = co_await TravelAsync("sign-in/" + request.ProviderId);
        if (outcome == CallOutcome::Cancel) co_return SignInAnswer{SignInAnswer::Outcome::Cancelled, CancelledError};
        if (outcome == CallOutcome::Fail) co_return SignInAnswer{.Error = "The sign-in service cannot be reached"};
        const std::optional<std::string> account = ChosenAccount(request.ProviderId);
        if (!account) co_return SignInAnswer{.Error = NoAccountError};
        try {
            // The hashed nonce is stored with the token, and redeeming then takes the raw nonce
            // that matches it. The authorisation code is a random GUID, not recorded in the store.
            co_return SignInAnswer{
                .Result = SignInAnswer::Outcome::SignedIn,
                .Token = Users_.IssueProviderToken(request.ProviderId, *account, request.HashedNonce),
                .AuthorisationCode = Crypto::NewGuid()};
        } catch (const CloudError& error) {
            co_return SignInAnswer{.Error = error.what()};
        }
    }

    // Forgets the code held here; the token itself stays in the store.
    void SignOut(std::string_view providerId) override {
        if (providerId == ProviderIds::AndroidGames) ServerAuthCode_.clear();
    }

private:
    static constexpr const char* NoAccountError = "This device has no such account";

    Embedded::UserStore& Users_;
    std::string ServerAuthCode_;
};

}  // namespace

std::unique_ptr<ISignInServices> MakeSandboxSignIn(Embedded::UserStore& users) {
    return std::make_unique<SandboxSignIn>(users);
}

}  // namespace Platform
