/*
 * Drives the notification service and the badge components against each other without starting the
 * whole game. The fixture builds one service and registers it with the core manager under its
 * interface, so badges built afterwards reach the same instance that the tests notify and clear.
 * The tests then compare what the badges show after every change, which makes the order of the
 * Notify and Clear calls part of what is tested.
 */
#include "core/core_manager.h"
#include "engine/ui/text.h"
#include "online/badges/badge_components.h"
#include "online/badges/ig_notification_system.h"
#include "support/game_fixture.h"

namespace Studio::InGameNotifications {
namespace {

class BadgesTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Service = Build("IGNotificationSystem: {}").GetComponent<IGNotificationSystem>();
        Core::CoreManager::Provide<IIGNotificationsSystem>(Service);
    }

    Engine::Ref<IGNotificationSystem> Service;
};

TEST_F(BadgesTest, ABadgeMadeLaterShowsTheCountAndFollowsIt) {
    Service->Notify(IGNType::MessagesAvailable, 3);
    Engine::SceneObject& button = Build(
        "IGNotificationComponent: {Type: MessagesAvailable, Visual: Number, NotificationTemplate: "
        "Ui/NotificationBadge}");
    const auto shown = [&] {
        const auto* text = button.GetComponentInChildren<Engine::Text>();
        // A missing text component means that no badge is up, which keeps it apart from a badge
        // that is up with an empty label, as a count of 0 gives.
        return text ? text->GetText() : "(hidden)";
    };
    EXPECT_EQ(shown(), "3");
    Service->Notify(IGNType::MessagesAvailable, 0);
    EXPECT_EQ(shown(), "");
    Service->Clear(IGNType::MessagesAvailable);
    EXPECT_EQ(shown(), "(hidden)");
}

TEST_F(BadgesTest, OnlyTheMostImportantBadgeOfAnObjectShows) {
    const auto badges = Build(R"(
        IGNotificationPrioritySystem: {}
        IGNotificationComponent: {Type: CaravanCanRecruit, Priority: 1, NotificationTemplate: Ui/NotificationBadge}
        IGNotificationComponent#2: {Type: CollectCaravan, Priority: 2, NotificationTemplate: Ui/NotificationBadge}
        IGNotificationComponent#3:
          {Type: CollectForge, Priority: 3, AllowedStates: [Hub], NotificationTemplate: Ui/NotificationBadge}
    )")
                            .GetComponents<IGNotificationComponent>();
    const auto visible = [&] {
        std::string marks;
        // One mark per component in the order they are built, so "-x-" means that only the
        // CollectCaravan badge is up.
        for (const auto* badge : badges) marks += badge->IsNotificationObjectActive() ? 'x' : '-';
        return marks;
    };
    Service->Notify(IGNType::CaravanCanRecruit);
    EXPECT_EQ(visible(), "x--");
    Service->Notify(IGNType::CollectCaravan);
    Service->Notify(IGNType::CaravanCanRecruit);
    EXPECT_EQ(visible(), "-x-");
    Service->Clear(IGNType::CollectCaravan);
    EXPECT_EQ(visible(), "x--");
    // This type has the highest priority of the three, yet its badge is limited to the Hub state,
    // so it must neither show nor push out the first one.
    Service->Notify(IGNType::CollectForge);
    EXPECT_EQ(visible(), "x--");
}

}  // namespace
}  // namespace Studio::InGameNotifications
