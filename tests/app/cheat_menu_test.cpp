#include "app/cheats/cheat_menu.h"
#include "core/core_manager.h"
#include "core/time/timer_manager.h"
#include "data/save/records/inbox_data.h"
#include "engine/application/preferences.h"
#include "online/badges/ig_notification_system.h"
#include "support/save_fixture.h"

namespace {

using namespace Studio::Data::Database;
using Studio::InGameNotifications::IGNType;

class CheatMenuTest : public Testing::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Load();
        Badges = Build("IGNotificationSystem: {}").GetComponent<Studio::InGameNotifications::IGNotificationSystem>();
        Studio::Core::CoreManager::Provide<Studio::InGameNotifications::IIGNotificationsSystem>(Badges);
        Menu = Build("CheatMenu: {}").GetComponent<Korvex::Cheats::CheatMenu>();
    }

    Engine::Ref<Studio::InGameNotifications::IGNotificationSystem> Badges;
    Engine::Ref<Korvex::Cheats::CheatMenu> Menu;
};

TEST_F(CheatMenuTest, AddMessagesAddsFiveAndTheBadgeCountsEveryUnreadOne) {
    const auto inbox = DB->Get<InboxData>();
    auto older = std::make_shared<MessageData>();
    older->Title.SetValue("Older");
    inbox->Messages.Add("old", older);
    const int before = inbox->TotalMessages();

    Menu->AddMessages();
    EXPECT_EQ(inbox->TotalMessages(), before + 5);
    std::vector<std::string> titles;
    for (const std::string& key : inbox->Messages.Keys()) {
        if (key == "old") continue;
        const auto message = inbox->Messages[key];
        EXPECT_TRUE(key.starts_with("s")) << key;
        titles.push_back(message->Title.Value());
        const int rewards = message->RewardCount();
        EXPECT_TRUE(rewards == 0 || rewards == 3) << rewards;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Message 0", "Message 1", "Message 2", "Message 3", "Message 4"}));
    const auto badge = Badges->GetData(IGNType::MessagesAvailable);
    ASSERT_TRUE(badge.has_value());
    EXPECT_EQ(badge->Number, inbox->UnreadMessages());
    EXPECT_GE(inbox->UnreadMessages(), 6) << "the older unread message counts too";
}

// The added time moves the clock and runs down the timers, and stays for the next launch until the save is reset.
TEST_F(CheatMenuTest, AddTimeMovesTheClockOnAndRunsTheTimersDown) {
    using namespace Studio::Core;
    if (!TimerManager::IsInitialised()) Await(TimerManager::InitialiseAsync());
    bool fired = false;
    TimerManager::AddTimer(7200, 1, Menu.Get(), [&] { fired = true; });
    const double before = TimerManager::GetTime();
    Menu->AddTime(3600);
    EXPECT_NEAR(TimerManager::GetTime() - before, 3600, 5);
    Step(2);
    EXPECT_FALSE(fired);
    Menu->AddTime(3600);
    Step(2);
    EXPECT_TRUE(fired);
    EXPECT_EQ(Engine::Prefs().GetInt("TimeCheat"), 7200);
    Engine::Prefs().SetInt("TimeCheat", 0);
}

}  // namespace
