#pragma once

#include "engine/scene/component.h"
#include "online/links/i_dynamic_link_system.h"

namespace Studio::DynamicLinkSystem {

/// Makes referral links, and logs the parameters of those that open the game. A component of the boot scene.
class DynamicLinkSystem final : public Engine::Component, public IDynamicLinkSystem {
public:
    static void Describe(Engine::Type<DynamicLinkSystem>& type);

    void SendReferralLink() override { ShareShortLinkAsync().Forget(); }

private:
    void OnStart() override;
    void OnDynamicLink(const std::string& url);
    Engine::Task<> ShareShortLinkAsync();

    /// What the link's preview says. The friend's language is unknown, so these are not localised.
    std::string Title;
    std::string Description;
};

}  // namespace Studio::DynamicLinkSystem

namespace Studio::Community {

/// For a share button to bind to.
class FriendReferral final : public Engine::Component {
public:
    static void Describe(Engine::Type<FriendReferral>& type);

    void ShareReferral();
};

}  // namespace Studio::Community
