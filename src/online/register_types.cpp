/*
 * Fills the registry with pairs of class and text name, in one straight run without branches or
 * state of its own. Content refers to a class by that text, so the strings are part of the data
 * format while the C++ names are not.
 */
#include "online/register_types.h"

#include "engine/reflect/type_registry.h"
#include "online/accounts/account_screen_stack.h"
#include "online/accounts/project_accounts.h"
#include "online/analytics/mv_analytics_system.h"
#include "online/badges/badge_components.h"
#include "online/badges/ig_notification_system.h"
#include "online/links/dynamic_link_system.h"
#include "online/notifications/push_notification_system.h"
#include "online/popups/contact_us.h"
#include "online/popups/facebook_component.h"
#include "online/popups/terms_popup.h"

namespace Studio::Online {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<Accounts::ProjectAccounts>("ProjectAccounts");
    registry.Add<Accounts::AccountScreenStack>("AccountScreenStack");
    registry.Add<Analytics::MvAnalyticsSystem>("MvAnalyticsSystem");

    // The namespace is left out of the text: `Accounts::TermsPopup` becomes "TermsPopup". Two
    // classes of one name in different namespaces would therefore claim the same entry.
    registry.Add<PushNotifications::PushNotificationSystem>("PushNotificationSystem");
    registry.Add<PushNotifications::PNGenericComeBack1Day>("PNGenericComeBack1Day");
    registry.Add<PushNotifications::PNGenericComeBackWeekly>("PNGenericComeBackWeekly");
    registry.Add<DynamicLinkSystem::DynamicLinkSystem>("DynamicLinkSystem");
    registry.Add<Community::FriendReferral>("FriendReferral");
    registry.Add<Accounts::TermsPopup>("TermsPopup");
    registry.Add<Accounts::ContactUs>("ContactUs");
    registry.Add<Accounts::FacebookComponent>("FacebookComponent");

    using namespace InGameNotifications;
    // The using-directive above ends with this function, so these short names do not leak into the
    // rest of `Studio::Online`.
    registry.Add<IGNotificationSystem>("IGNotificationSystem");
    registry.Add<IGNotificationComponent>("IGNotificationComponent");
    registry.Add<IGNotificationTemplate>("IGNotificationTemplate");
    registry.Add<IGNotificationPrioritySystem>("IGNotificationPrioritySystem");
}

}  // namespace Studio::Online
