/*
 * Keeps one app's signed-in user, with the user store as the authority. The ways of signing in
 * turn their proof into a user id and meet in `BeginSession`, which replaces token and user and
 * then raises `StateChanged`. Changes to a user go through `CallAsUserAsync`, which settles whom
 * the call is for, then to the store, and `Refresh` copies the result back.
 */
#include "platform/cloud/embedded/auth_client.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "platform/cloud/embedded/connection.h"
#include "platform/device/sign_in.h"
#include "platform/services.h"

namespace Platform::Embedded {
namespace {

Engine::Task<Credential> PromptForCredentialAsync(FederatedProvider provider) {
    const SignInAnswer answer =
        co_await SignIn().PromptAsync({.ProviderId = provider.ProviderId, .Scopes = provider.Scopes});
    if (answer.Result == SignInAnswer::Outcome::SignedIn) co_return Credential{provider.ProviderId, answer.Token};
    // A prompt that failed is `Unavailable` rather than `Failure`, which account linking would
    // take for an account owned by another user.
    const bool cancelled = answer.Result == SignInAnswer::Outcome::Cancelled;
    throw CloudError(cancelled ? CloudErrorCode::Cancelled : CloudErrorCode::Unavailable, answer.Error);
}

}  // namespace

AuthClient::AuthClient(UserStore& users, std::filesystem::path sessionFile)
    : Users_(users), SessionFile_(std::move(sessionFile)) {
    try {
        RestoreSession();
    } catch (const CloudError& error) {
        // The session file stays, for a launch at which the cloud can be reached.
        Engine::Log::Warning("The kept sign-in cannot be checked. {}", error.what());
    }
}

void AuthClient::RestoreSession() {
    const std::string kept = Engine::ReadFile(SessionFile_).value_or("");
    const std::optional<std::string> userId = UserOf(kept);
    // An ended or absent session simply leaves nobody signed in.
    if (!userId) return;
    // `Load` comes before the token is taken, so if it throws, both members stay empty. No event
    // is raised, since nobody can have subscribed during construction.
    User_ = std::make_shared<CloudUser>(Users_.Load(*userId));
    Session_ = kept;
    Users_.RenewSession(Session_);
}

std::optional<std::string> AuthClient::UserOf(const std::string& session) const {
    return session.empty() ? std::nullopt : Users_.UserOfToken(TokenKind::Session, session);
}

Engine::Task<> AuthClient::SignInWithCustomTokenAsync(std::string token) {
    co_await ReachServerAsync("auth/sign-in", WhenOffline::Fail);
    const std::optional<std::string> userId = Users_.UserOfToken(TokenKind::Custom, token);
    if (!userId) throw CloudError(CloudErrorCode::InvalidCredential, "The sign-in token is invalid or has expired");
    BeginSession(*userId);
}

Engine::Task<> AuthClient::SignInWithCredentialAsync(Credential credential) {
    co_await ReachServerAsync("auth/sign-in", WhenOffline::Fail);
    BeginSession(Users_.UserOfCredential(credential));
}

Engine::Task<> AuthClient::SignInWithProviderAsync(FederatedProvider provider) {
    // The prompt runs first; the server is reached only once there is a credential.
    co_await SignInWithCredentialAsync(co_await PromptForCredentialAsync(std::move(provider)));
}

void AuthClient::BeginSession(const std::string& userId) {
    // Loading, issuing and writing come before any member changes, so an exception from them
    // leaves the previous user in place.
    CloudUser user = Users_.Load(userId);
    const std::string session = Users_.IssueToken(TokenKind::Session, userId);
    if (!SessionFile_.empty()) Engine::WriteFile(SessionFile_, session, Engine::FileAccess::OwnerOnly);
    Session_ = session;
    // The same user signing in again keeps the object, and its holders see the new contents.
    // Another user gets a new object, so earlier holders never see their user turn into someone
    // else.
    if (!User_ || User_->UserId != userId) User_ = std::make_shared<CloudUser>();
    *User_ = std::move(user);
    StateChanged.Raise();
}

void AuthClient::SignOut() {
    // Without a user there is no change to announce, so no event is raised.
    if (!User_) return;
    // The token is only forgotten: calls that were made before the sign-out are still on their way with it.
    std::error_code ignored;
    std::filesystem::remove(SessionFile_, ignored);
    Session_.clear();
    User_.reset();
    StateChanged.Raise();
}

Engine::Task<> AuthClient::LinkCredentialAsync(Credential credential) {
    // The store is given the id that the call began with. If linking throws, `Refresh` is skipped
    // and the local copy stays as it was.
    Users_.Link(co_await CallAsUserAsync("auth/link"), credential);
    Refresh();
}

Engine::Task<> AuthClient::LinkProviderAsync(FederatedProvider provider) {
    co_await LinkCredentialAsync(co_await PromptForCredentialAsync(std::move(provider)));
}

Engine::Task<> AuthClient::UnlinkAsync(std::string providerId) {
    Users_.Unlink(co_await CallAsUserAsync("auth/unlink"), providerId);
    Refresh();
}

Engine::Task<> AuthClient::UpdateDisplayNameAsync(std::string name) {
    Users_.SetDisplayName(co_await CallAsUserAsync("auth/profile"), name);
    Refresh();
}

Engine::Task<std::string> AuthClient::IdTokenAsync(bool forceRefresh) {
    const std::string userId = co_await CallAsUserAsync("auth/token");
    // The kept token is reused only while the store still resolves it to this user, so an expired
    // one, or one from an earlier user, is replaced.
    if (forceRefresh || Users_.UserOfToken(TokenKind::Id, IdToken_) != userId) {
        IdToken_ = Users_.IssueToken(TokenKind::Id, userId);
    }
    co_return IdToken_;
}

Engine::Task<std::string> AuthClient::CallAsUserAsync(std::string callName) {
    // Copied before the wait, during which the player may change. If A starts a link and B signs
    // in meanwhile, the link still goes to A.
    const std::string session = Session_;
    co_await ReachServerAsync(callName, WhenOffline::Fail);
    const std::optional<std::string> userId = UserOf(session);
    if (!userId) throw CloudError(CloudErrorCode::NotSignedIn, callName + " needs a signed-in player");
    co_return *userId;
}

void AuthClient::Refresh() {
    // Reloads whoever is signed in now, perhaps nobody after a sign-out during the call. Writing
    // into the object keeps pointers from `CurrentUser` up to date.
    if (User_) *User_ = Users_.Load(User_->UserId);
}

}  // namespace Platform::Embedded
