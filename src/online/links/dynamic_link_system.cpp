/*
 * Turns a press of the share button into a short invitation link and hands it to the device's
 * share sheet. A press starts two tasks: one waits for a link, the other asks the cloud for it,
 * and they meet through the wait handle, the stored link and two counters. Success and failure
 * come back as events, which the button's component turns into a note for the player. Links that
 * open the game take a separate path and are only logged.
 */
#include "online/links/dynamic_link_system.h"

#include "core/core_extensions.h"
#include "core/core_manager.h"
#include "core/services/i_accounts_manager.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"
#include "platform/cloud/cloud.h"
#include "platform/deployment.h"
#include "platform/device/sharing.h"

namespace Studio::DynamicLinkSystem {

namespace StudioDebug = Core::StudioDebug;

void DynamicLinkSystem::Describe(Engine::Type<DynamicLinkSystem>& type) {
    type.Field("Title", &DynamicLinkSystem::Title, Engine::Required);
    type.Field("Description", &DynamicLinkSystem::Description, Engine::Required);
}

void DynamicLinkSystem::OnStart() {
    Platform::Cloud().Links().LinkReceived.Subscribe(this, &DynamicLinkSystem::OnDynamicLink);
}

void DynamicLinkSystem::OnDynamicLink(const std::string& url) {
    for (const auto& [name, value] : Core::CoreExtensions::ParseQueryString(url)) {
        StudioDebug::LogError("Query key: {} value: {}", name, value);
    }
}

// Returns at once; the outcome arrives later through ReferralShared or ReferralFailed. The waiter
// has to start first, because a Set with nobody queued would be lost.
void DynamicLinkSystem::SendReferralLink() {
    WaitForShortLink().Forget();
    RequestShortLinkAsync().Forget();
}

Engine::Task<> DynamicLinkSystem::RequestShortLinkAsync() {
    const Platform::DeploymentSettings& settings = Platform::Deployment();
    // For user ID 42 the long link is the site root followed by "?invitedby=42&timestamp=" and the
    // current time.
    const Platform::LinkComponents link{
        .LongLink = fmt::format("{}?invitedby={}&timestamp={}", settings.SiteRoot,
                                Core::CoreManager::AccountsManager()->UserID(), Core::TimerManager::GetTime()),
        .Domain = settings.LinkDomain,
        .AndroidPackage = settings.AndroidPackage,
        .IosBundleId = settings.IosBundleId,
        .IosStoreId = settings.IosStoreId,
        .PreviewTitle = Title,
        .PreviewDescription = Description,
        .PreviewImage = settings.LinkPreviewImage};
    try {
        // Assigned only on success, so a failed request leaves the previous link in place.
        ReferralLink = co_await Platform::Cloud().Links().ShortenAsync(link);
    } catch (const Platform::CloudError& error) {
        if (error.Code == Platform::CloudErrorCode::Cancelled) {
            StudioDebug::LogError("GetShortLinkAsync was canceled.");
        } else {
            StudioDebug::LogError("GetShortLinkAsync encountered an error: {}", error.what());
        }
        // Raised for a cancelled request too. Leaving before Set keeps the waiters queued, so none
        // of them shares an older link.
        ReferralFailed.Raise();
        co_return;
    }
    StudioDebug::Log("Generated short link {}", *ReferralLink);
    // Counted before Set, because the released waiters compare against this number.
    ++LinksArrived;
    ShortLinkWaitHandle.Set();
}

Engine::Task<> DynamicLinkSystem::WaitForShortLink() {
    co_await ShortLinkWaitHandle.WaitAsync();
    if (!ReferralLink) co_return StudioDebug::Log("Generated null short link");
    // With two presses waiting, the first arrival makes LinksArrived 1. The first waiter swaps
    // LinksShared from 0 to 1 and goes on; the second gets 1 back and stops.
    if (std::exchange(LinksShared, LinksArrived) == LinksArrived) co_return;
    const auto shared = co_await Platform::Sharing::ShareAsync(Title, *ReferralLink);
    StudioDebug::Log("Share result: {}, selected app: {}", shared.Result, shared.App);
    ReferralShared.Raise(shared.App);
}

}  // namespace Studio::DynamicLinkSystem

namespace Studio::Community {

void FriendReferral::Describe(Engine::Type<FriendReferral>& type) {
    type.Field("Note", &FriendReferral::Note);
    type.Action("ShareReferral", &FriendReferral::ShareReferral);
}

void FriendReferral::ShareReferral() {
    Core::CoreManager::DynamicLinks()->SendReferralLink();
}

void FriendReferral::OnEnable() {
    if (auto* links = Core::CoreManager::DynamicLinks()) {
        links->ReferralShared.Subscribe(this, &FriendReferral::OnShared);
        links->ReferralFailed.Subscribe(this, &FriendReferral::OnFailed);
    }
}

void FriendReferral::OnDisable() {
    // Mirrors OnEnable, so a disabled component gets no more calls and enabling it again does not
    // subscribe twice.
    if (auto* links = Core::CoreManager::DynamicLinks()) {
        links->ReferralShared.UnsubscribeAll(this);
        links->ReferralFailed.UnsubscribeAll(this);
    }
}

void FriendReferral::OnShared(const std::string& app) {
    // A share sheet speaks for itself; the clipboard is out of sight.
    if (Note && app == "Clipboard") Note->SetText(Presentation::Localised("SETTINGS_INVITE_COPIED"));
}

void FriendReferral::OnFailed() {
    if (Note) Note->SetText(Presentation::Localised("SETTINGS_INVITE_FAILED"));
}

}  // namespace Studio::Community
