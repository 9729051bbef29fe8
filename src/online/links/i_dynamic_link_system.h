// Invitation links, as a scene service.
#pragma once

namespace Studio::DynamicLinkSystem {

/// Invitations to the game. A scene service, reached as `CoreManager::DynamicLinks`.
class IDynamicLinkSystem {
public:
    virtual ~IDynamicLinkSystem() = default;

    /// Fetches a short link that names the player, and offers it for sharing.
    virtual void SendReferralLink() = 0;
};

}  // namespace Studio::DynamicLinkSystem
