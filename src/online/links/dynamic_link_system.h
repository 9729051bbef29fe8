// Invitation links and the share button that makes them. The link service is a component of the boot scene.
#pragma once

#include "engine/async/signals.h"
#include "engine/scene/component.h"

namespace Engine {
class Text;
}
#include "online/links/i_dynamic_link_system.h"

namespace Studio::DynamicLinkSystem {

/// Makes referral links, and logs the parameters of those that open the game. A component of the boot scene.
class DynamicLinkSystem final : public Engine::Component, public IDynamicLinkSystem {
public:
    static void Describe(Engine::Type<DynamicLinkSystem>& type);

    /// Asks for a short link, and shares it once it is there.
    void SendReferralLink() override;

    /// Set when a short link has arrived; it keeps no state, so a waiter queues before the request.
    Engine::AsyncAutoResetEventAll ShortLinkWaitHandle;
    /// The last short link that arrived.
    std::optional<std::string> ReferralLink;

private:
    void OnStart() override;
    void OnDynamicLink(const std::string& url);
    Engine::Task<> RequestShortLinkAsync();
    Engine::Task<> WaitForShortLink();

    /// Presses whose own request failed still wait; one arrival opens one share sheet for all of them.
    int LinksArrived = 0;
    int LinksShared = 0;

    /// What the link's preview says. The friend's language is unknown, so these are not localised.
    std::string Title;
    std::string Description;
};

}  // namespace Studio::DynamicLinkSystem

namespace Studio::Community {

/// For a share button to bind to. Says where the link went when the player cannot see it go.
class FriendReferral final : public Engine::Component {
public:
    static void Describe(Engine::Type<FriendReferral>& type);

    void ShareReferral();

    Engine::Ref<Engine::Text> Note;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnShared(const std::string& app);
    void OnFailed();
};

}  // namespace Studio::Community
