// Invitation links, as a scene service.
#pragma once

#include <string>

#include "engine/async/event.h"

namespace Studio::DynamicLinkSystem {

/// Invitations to the game. A scene service, reached as `CoreManager::DynamicLinks`.
class IDynamicLinkSystem {
public:
    virtual ~IDynamicLinkSystem() = default;

    /// Fetches a short link that names the player, and offers it for sharing.
    virtual void SendReferralLink() = 0;

    /// Raised when a link was handed on, with the app that took it ("Clipboard" where the device has no share sheet).
    Engine::Event<const std::string&> ReferralShared;
    /// Raised when no link could be made.
    Engine::Event<> ReferralFailed;
};

}  // namespace Studio::DynamicLinkSystem
