/*
 * Turns proofs of sign-in into user ids, with the users, their providers and their tokens held in
 * tables of one CloudFile. A provider token made by IssueProviderToken comes back inside a
 * Credential, and Redeem exchanges it for an account name. UserOfCredential then finds or creates
 * that account's user, while Link adds the account to an existing user. Custom, session and id
 * tokens share the same table and the same Issue, told apart by their kind.
 */
#include "platform/cloud/embedded/user_store.h"

#include "engine/base/text.h"
#include "platform/crypto.h"

namespace Platform::Embedded {
namespace {

constexpr double Hour = 3600.0;
constexpr double Year = 365 * 24 * Hour;
constexpr size_t UserIdLength = 28;

// The prefix keeps provider tokens apart from the TokenKind names in the shared kind column, so a
// session token cannot be redeemed as a credential.
std::string ProviderKind(const std::string& providerId) {
    return "provider/" + providerId;
}

ProviderEntry EntryOf(const std::string& providerId, const std::string& account) {
    const bool hasEmail = providerId != ProviderIds::AndroidGames && providerId != ProviderIds::IosGames;
    return {providerId, account, hasEmail ? fmt::format("{}@{}.example", Engine::ToLower(account), providerId) : ""};
}

}  // namespace

std::string UserStore::UserOfGuest(const std::string& identity) {
    const std::string hash = Crypto::Sha256Hex(identity);
    std::optional<std::string> userId;
    // Lookup and creation share a transaction, so a new identity cannot end up with two users, or
    // with a user that lacks its guest_hash.
    File_.Transaction([&] {
        userId = File_.QueryValue("SELECT id FROM users WHERE guest_hash = ?", {hash});
        if (userId) return;
        userId = CreateUser();
        File_.Query("UPDATE users SET guest_hash = ? WHERE id = ?", {hash, *userId});
    });
    return *userId;
}

std::string UserStore::UserOfCredential(const Credential& credential) {
    const std::string account = Redeem(credential);
    std::optional<std::string> userId;
    File_.Transaction([&] {
        userId = OwnerOf(credential.ProviderId, account);
        if (userId) return;
        userId = CreateUser();
        File_.Query("INSERT INTO providers VALUES(?, ?, ?)", {credential.ProviderId, account, *userId});
    });
    return *userId;
}

CloudUser UserStore::Load(const std::string& userId) {
    const std::string name = File_.QueryValue("SELECT display_name FROM users WHERE id = ?", {userId}).value_or("");
    CloudUser user{.UserId = userId, .DisplayName = name, .Providers = {{.ProviderId = ProviderIds::Service}}};
    for (const auto& row :
         File_.Query("SELECT provider, account FROM providers WHERE user = ? ORDER BY rowid", {userId})) {
        user.Providers.push_back(EntryOf(row[0], row[1]));
    }
    return user;
}

void UserStore::Link(const std::string& userId, const Credential& credential) {
    // Redeeming comes before the transaction, so a one-use token is spent even when the link is
    // then refused.
    const std::string account = Redeem(credential);
    const std::string& provider = credential.ProviderId;
    File_.Transaction([&] {
        // A user has one account per provider, and an account has one user. Both checks must
        // precede the insert and share its transaction.
        if (File_.QueryValue("SELECT 1 FROM providers WHERE user = ? AND provider = ?", {userId, provider})) {
            throw CloudError(CloudErrorCode::ProviderAlreadyLinked, "The user already has an account of " + provider);
        }
        if (OwnerOf(provider, account)) {
            throw CloudError(CloudErrorCode::CredentialAlreadyInUse, "The account belongs to another user");
        }
        File_.Query("INSERT INTO providers VALUES(?, ?, ?)", {provider, account, userId});
    });
}

void UserStore::Unlink(const std::string& userId, const std::string& providerId) {
    File_.Query("DELETE FROM providers WHERE user = ? AND provider = ?", {userId, providerId});
}

void UserStore::SetDisplayName(const std::string& userId, const std::string& name) {
    File_.Query("UPDATE users SET display_name = ? WHERE id = ?", {name, userId});
}

std::string UserStore::IssueToken(TokenKind kind, const std::string& userId) {
    return Issue(Engine::EnumName(kind), userId, "", kind == TokenKind::Session ? Year : Hour);
}

// The moment of expiry is already too late: an id token issued at 1000 expires at 4600, so it is
// good at 4599 but not at 4600.
std::optional<std::string> UserStore::UserOfToken(TokenKind kind, const std::string& token) {
    return File_.QueryValue("SELECT subject FROM tokens WHERE hash = ? AND kind = ? AND expires > ?",
                            {Crypto::Sha256Hex(token), Engine::EnumName(kind), Clock_()});
}

// The new life counts from now, not from the old expiry, so repeated renewals do not add up.
void UserStore::RenewSession(const std::string& token) {
    File_.Query("UPDATE tokens SET expires = ? WHERE hash = ?", {Clock_() + Year, Crypto::Sha256Hex(token)});
}

void UserStore::Revoke(const std::string& token) {
    File_.Query("DELETE FROM tokens WHERE hash = ?", {Crypto::Sha256Hex(token)});
}

std::string UserStore::IssueProviderToken(const std::string& providerId, const std::string& account,
                                          const std::string& hashedNonce) {
    return Issue(ProviderKind(providerId), account, hashedNonce, Hour);
}

std::string UserStore::CreateUser() {
    // An id is no secret, and the game may seed rolls with it, so it follows the launch's seed.
    const std::string count = File_.QueryValue("SELECT count(*) FROM users").value();
    // With seed 7 and two users stored, the text is "7/2" and the id is the first 28 digits of its
    // digest. The count keeps ids apart, so both callers hold a transaction around the count and
    // the insert, and deleting user rows could make an id repeat.
    const std::string userId = Crypto::Sha256Hex(fmt::format("{}/{}", Seed_, count)).substr(0, UserIdLength);
    File_.Query("INSERT INTO users(id) VALUES(?)", {userId});
    return userId;
}

std::string UserStore::Issue(const std::string& kind, const std::string& subject, const std::string& hashedNonce,
                             double life) {
    const std::string token = Crypto::ToHex(Crypto::RandomBytes(32));
    File_.Transaction([&] {
        // Expired rows are swept whenever a token is issued. The insert below relies on the
        // table's column order.
        File_.Query("DELETE FROM tokens WHERE expires <= ?", {Clock_()});
        File_.Query("INSERT INTO tokens VALUES(?, ?, ?, ?, ?)",
                    {Crypto::Sha256Hex(token), kind, subject, hashedNonce, Clock_() + life});
    });
    return token;
}

std::string UserStore::Redeem(const Credential& credential) {
    // The token's row holds a digest of the nonce, so the raw one is hashed before the comparison.
    const std::string hashedNonce = credential.RawNonce.empty() ? "" : Crypto::Sha256Hex(credential.RawNonce);
    const std::optional<std::string> account = File_.QueryValue(
        "SELECT subject FROM tokens WHERE hash = ? AND kind = ? AND nonce_hash = ? AND expires > ?",
        {Crypto::Sha256Hex(credential.Token), ProviderKind(credential.ProviderId), hashedNonce, Clock_()});
    if (!account) throw CloudError(CloudErrorCode::InvalidCredential, "The credential is invalid or has expired");
    // These tokens work once; those of other providers can be redeemed again until they expire.
    if (credential.ProviderId == ProviderIds::AndroidGames) Revoke(credential.Token);
    return *account;
}

std::optional<std::string> UserStore::OwnerOf(const std::string& providerId, const std::string& account) {
    return File_.QueryValue("SELECT user FROM providers WHERE provider = ? AND account = ?", {providerId, account});
}

}  // namespace Platform::Embedded
