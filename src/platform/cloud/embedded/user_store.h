// The embedded cloud's users and tokens. The server owns them.
#pragma once

#include "platform/cloud/authentication.h"
#include "platform/cloud/embedded/cloud_file.h"

namespace Platform::Embedded {

/// What a user's token is good for. One kind is never taken for another.
ENGINE_ENUM(TokenKind, Custom, Session, Id);

/// The users, their providers and their tokens. Owned by the server. Tokens are random and expire; they and the guest
/// identities are stored only as digests, so the file alone signs nobody in.
class UserStore {
public:
    UserStore(CloudFile& file, std::function<double()> clock, uint64_t seed)
        : File_(file), Clock_(std::move(clock)), Seed_(seed) {}

    /// Creates the user when the identity is new.
    std::string UserOfGuest(const std::string& identity);

    /// Creates the user when the credential's account is new.
    std::string UserOfCredential(const Credential& credential);
    CloudUser Load(const std::string& userId);

    void Link(const std::string& userId, const Credential& credential);
    void Unlink(const std::string& userId, const std::string& providerId);
    void SetDisplayName(const std::string& userId, const std::string& name);

    std::string IssueToken(TokenKind kind, const std::string& userId);

    /// Nothing for a token that is forged, revoked or expired.
    std::optional<std::string> UserOfToken(TokenKind kind, const std::string& token);

    /// Gives a session its full life again.
    void RenewSession(const std::string& token);

    /// A provider's word that the bearer is `account`, for the sandbox's sign-in services to hand out.
    std::string IssueProviderToken(const std::string& providerId, const std::string& account,
                                   const std::string& hashedNonce);

private:
    std::string CreateUser();
    void Revoke(const std::string& token);
    std::string Issue(const std::string& kind, const std::string& subject, const std::string& hashedNonce, double life);

    /// The account that the credential proves. Throws `CloudError` when it proves none.
    std::string Redeem(const Credential& credential);
    std::optional<std::string> OwnerOf(const std::string& providerId, const std::string& account);

    CloudFile& File_;
    std::function<double()> Clock_;
    uint64_t Seed_;
};

}  // namespace Platform::Embedded
