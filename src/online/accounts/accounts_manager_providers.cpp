/*
 * Obtains sign-in proofs from the platform's providers, authenticates the game services and
 * translates between provider ids and CredentialProvider. SocialAuthenticateAsync starts the
 * request and a watchdog side by side, and whichever sets SocialAuthenticateWaitHandle first lets
 * it go on; LostFocusDuringSocialAuthenticate is what keeps the watchdog quiet. The credential
 * getters wait for connectivity, prompt and wrap the answer, and differ in how they report a
 * prompt that gave nothing. KnownProviders is the one table behind both directions of the id
 * lookup.
 */
#include "core/studio_debug.h"
#include "engine/application/preferences.h"
#include "online/accounts/accounts_manager.h"
#include "platform/crypto.h"
#include "platform/deployment.h"

namespace Studio::Accounts {
namespace {

using Engine::Task;
using Platform::Credential;
using Platform::SignInAnswer;
using Outcome = SignInAnswer::Outcome;
namespace ProviderIds = Platform::ProviderIds;
namespace StudioDebug = Core::StudioDebug;

// Both lookups take the first match, so each enum value and each id should appear once. An entry
// added here serves both directions.
constexpr std::pair<CredentialProvider, std::string_view> KnownProviders[] = {
    {CredentialProvider::Email, ProviderIds::Password},
    {CredentialProvider::GooglePlay, ProviderIds::AndroidGames},
    {CredentialProvider::GameCenter, ProviderIds::IosGames},
    {CredentialProvider::Gmail, ProviderIds::WebAccount},
    {CredentialProvider::Facebook, ProviderIds::SocialNetwork},
    {CredentialProvider::Apple, ProviderIds::IosAccount},
};

constexpr double AuthenticationPatienceSeconds = 5.0;
// Each character is one of 64, which is 6 bits, so 32 of them carry 192 random bits.
constexpr int NonceLength = 32;

// Compares whole texts, so an error that merely contains one of them does not count. A match is
// remembered and stops later unasked prompts.
bool MeansDeclined(std::string_view error) {
    return error == Platform::ISignInServices::CancelledError ||
           error == "The requested operation could not be completed because local player has not been authenticated.";
}

}  // namespace

// The game-services account

Task<> AccountsManager::SocialAuthenticateAsync(bool forcedSignOut, bool ignoreCancelled) {
    // SocialSignInAttempted is set at the end of any wait, even one that timed out, so later calls
    // return here.
    if (SocialSignInAttempted || Platform::SignIn().IsGameServicesAuthenticated()) co_return;
    // forcedSignOut ends the call whatever the other argument is; ignoreCancelled only overrides
    // the stored refusal.
    if (forcedSignOut || (!ignoreCancelled && Engine::Prefs().GetInt(SocialCancelKey) != 0)) co_return;

    // Must be cleared before the two tasks start. A value left over from an earlier focus loss
    // would silence the watchdog, and the wait would then depend on the answer alone.
    LostFocusDuringSocialAuthenticate = false;
    AwaitAuthenticationAnswerAsync().Forget();
    SocialAuthenticateTimeoutAsync().Forget();
    co_await SocialAuthenticateWaitHandle.WaitAsync();
    SocialSignInAttempted = true;
}

// An empty error means success. Setting the flag first means that a watchdog waking after the
// answer neither logs a timeout nor sets the handle again.
Task<> AccountsManager::AwaitAuthenticationAnswerAsync() {
    const std::string error = co_await Platform::SignIn().AuthenticateGameServicesAsync();
    // Calls the watchdog off.
    LostFocusDuringSocialAuthenticate = true;
    if (!error.empty()) Engine::Log::Error("SOCIAL SIGN IN ERROR: {}", error);
    if (MeansDeclined(error)) PreventInitialSocialSignInPopup(true);
    SocialAuthenticateWaitHandle.Set();
}

// If the focus is lost at second 2, the check at second 5 ends this task and the wait lasts until
// the answer comes. If nothing has happened by then, the handle is set and the caller goes on
// unauthenticated.
Task<> AccountsManager::SocialAuthenticateTimeoutAsync() {
    co_await Engine::Delay(AuthenticationPatienceSeconds);
    // The device's own sign-in screen takes the focus, and the player may stay there as long as they like.
    if (LostFocusDuringSocialAuthenticate) co_return;
    StudioDebug::LogError("SOCIAL AUTHENTICATE: call to authenticate failed some how so we timed out ");
    SocialAuthenticateWaitHandle.Set();
}

void AccountsManager::OnApplicationFocus(bool focused) {
    if (!focused) LostFocusDuringSocialAuthenticate = true;
}

// The stored 1 is read by SocialAuthenticateAsync and by the start-up options, which then hide the
// Google Play button.
void AccountsManager::PreventInitialSocialSignInPopup(bool prevent) {
    Engine::Prefs().SetInt(SocialCancelKey, prevent ? 1 : 0);
}

// Credentials

Task<Credential> AccountsManager::AsyncGetGooglePlayCredential() {
    co_await WaitForConnectivityAsync();
    std::string code = Platform::SignIn().ServerAuthCode();
    // The exchange returns the old value and leaves true behind. The first call keeps the code the
    // sign-in already holds; every later one asks for a new code, as a server auth code can be
    // redeemed once.
    if (std::exchange(GooglePlayAuthCalledOnce, true)) code = co_await Platform::SignIn().RequestServerAuthCodeAsync();
    co_return Credential{ProviderIds::AndroidGames, code};
}

// Cancelled and failed prompts both throw Unavailable, where the web and social getters return
// nullopt. Callers that await it directly must expect the exception.
Task<Credential> AccountsManager::AsyncGetGameCenterCredential() {
    co_await WaitForConnectivityAsync();
    const SignInAnswer answer = co_await Platform::SignIn().PromptAsync({.ProviderId = ProviderIds::IosGames});
    if (answer.Result != Outcome::SignedIn)
        throw Platform::CloudError(Platform::CloudErrorCode::Unavailable, answer.Error);
    co_return Credential{ProviderIds::IosGames, answer.Token};
}

Task<std::optional<Credential>> AccountsManager::AsyncGetGoogleAccountCredential() {
    co_await WaitForConnectivityAsync();
    const SignInAnswer answer = co_await Platform::SignIn().PromptAsync(
        {.ProviderId = ProviderIds::WebAccount, .ClientId = Platform::Deployment().WebClientId});
    if (answer.Result == Outcome::SignedIn) co_return Credential{ProviderIds::WebAccount, answer.Token};
    // A cancelled prompt gives nullopt without a log line, being the player's own choice.
    if (answer.Result == Outcome::Failed) StudioDebug::LogError("AsyncGetGoogleAccountCredential: {}", answer.Error);
    co_return std::nullopt;
}

Task<std::optional<Credential>> AccountsManager::AsyncGetFacebookAccountCredential() {
    co_await WaitForConnectivityAsync();
    const SignInAnswer answer = co_await Platform::SignIn().PromptAsync(
        {.ProviderId = ProviderIds::SocialNetwork, .Scopes = {"public_profile", "email"}});
    if (answer.Result == Outcome::SignedIn) co_return Credential{ProviderIds::SocialNetwork, answer.Token};
    // Here a cancelled prompt is logged too, under a fixed text instead of answer.Error.
    StudioDebug::LogError("AsyncGetFacebookAccountCredential: {}",
                          answer.Result == Outcome::Cancelled ? "User Cancelled" : answer.Error);
    co_return std::nullopt;
}

// The prompt receives only the hash of the nonce, while the credential carries the raw text.
// Whoever checks the token can hash the raw nonce and compare, so both must come from the same
// string.
Task<std::optional<Credential>> AccountsManager::AppleGetCredentialAsync() {
    const std::string rawNonce = GenerateRandomString(NonceLength);
    const SignInAnswer answer = co_await AppleGetLoginCredentialAsync(rawNonce);
    if (answer.Result != Outcome::SignedIn) co_return std::nullopt;
    co_return Credential{ProviderIds::IosAccount, answer.Token, rawNonce, answer.AuthorisationCode};
}

Task<SignInAnswer> AccountsManager::AppleGetLoginCredentialAsync(std::string rawNonce) {
    const SignInAnswer answer =
        co_await Platform::SignIn().PromptAsync({.ProviderId = ProviderIds::IosAccount,
                                                 .Scopes = {"name", "email"},
                                                 .HashedNonce = GenerateSHA256NonceFromRawNonce(rawNonce)});
    if (answer.Result != Outcome::SignedIn)
        StudioDebug::LogError("AppleGetLoginCredentialAsync failed: {}", answer.Error);
    co_return answer;
}

// Draws random bytes in batches of 16 and keeps those below 64 as alphabet positions: byte 10
// gives "A", byte 200 is dropped. About one byte in four is kept, so 32 characters take some eight
// batches on average.
std::string AccountsManager::GenerateRandomString(int length) {
    constexpr std::string_view alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    static_assert(alphabet.size() == 64);
    if (length < 1) throw std::invalid_argument("Expected nonce to have positive length");
    std::string text;
    while (std::ssize(text) < length) {
        for (const char byte : Platform::Crypto::RandomBytes(16)) {
            // A plain char may be signed; the cast makes the byte a number from 0 to 255 before it
            // is used as an index.
            const auto index = static_cast<unsigned char>(byte);
            // The length is tested again inside the batch, so the text stops at exactly the length
            // asked for.
            if (index < alphabet.size() && std::ssize(text) < length) text += alphabet[index];
        }
    }
    return text;
}

std::string AccountsManager::GenerateSHA256NonceFromRawNonce(std::string_view rawNonce) {
    return Platform::Crypto::Sha256Hex(rawNonce);
}

// Signing in with a provider

Task<> AccountsManager::GooglePlaySignInAsync() {
    // The inner await finishes before the sign-in starts, so an exception from the getter means no
    // sign-in is tried.
    co_await CredentialSignInAsync(co_await AsyncGetGooglePlayCredential(), CredentialProvider::GooglePlay);
}

Task<> AccountsManager::GameCenterSignInAsync() {
    co_await CredentialSignInAsync(co_await AsyncGetGameCenterCredential(), CredentialProvider::GameCenter);
}

// A CloudError is logged and swallowed, and the refresh below still runs. Any other exception
// leaves the method before it.
Task<> AccountsManager::ProviderSignInAsync(Platform::FederatedProvider provider, CredentialProvider providerId) {
    try {
        co_await ProjectAuth_->SignInWithProviderAsync(provider);
    } catch (const Platform::CloudError& error) {
        if (error.Code == Platform::CloudErrorCode::Cancelled) {
            Engine::Log::Error("ProviderSignInAsync was canceled.");
        } else {
            Engine::Log::Error("ProviderSignInAsync encountered an error: {}", error.what());
        }
    }
    co_await RefreshUserAsync(providerId);
}

// What is known of the user

bool AccountsManager::CheckProvider(CredentialProvider toCheck) const {
    return CurrentUser_ && std::ranges::any_of(CurrentUser_->Providers, [&](const Platform::ProviderEntry& entry) {
               return GetCredentialProviderFromProviderString(entry.ProviderId) == toCheck;
           });
}

std::string AccountsManager::GetProviderStringFromEnum(CredentialProvider provider) {
    for (const auto& [known, id] : KnownProviders) {
        if (known == provider) return std::string(id);
    }
    // CloudAccount has no row in the table and ends here. Translating this string back gives
    // CloudAccount again.
    return "no-provider";
}

CredentialProvider AccountsManager::GetCredentialProviderFromProviderString(std::string_view provider) const {
    for (const auto& [known, id] : KnownProviders) {
        if (id == provider) return known;
    }
    return CredentialProvider::CloudAccount;
}

// Returns the email of the first entry that is not the service's own, even if that email is empty.
// A user with no other entry is named "Guest".
std::string AccountsManager::GetCurrentUserNameFromProvider() const {
    if (!CurrentUser_) return "None";
    for (const Platform::ProviderEntry& entry : CurrentUser_->Providers) {
        if (entry.ProviderId != ProviderIds::Service) return entry.Email;
    }
    return "Guest";
}

// An empty string means that nobody is signed in; no request is made then.
Task<std::string> AccountsManager::GetCurrentUserTokenAsync(bool forceRefresh) {
    if (!CurrentUser_) co_return "";
    co_return co_await ProjectAuth_->IdTokenAsync(forceRefresh);
}

}  // namespace Studio::Accounts
