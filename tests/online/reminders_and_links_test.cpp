/*
 * Runs the started game through pauses, kills and relaunches to check its reminders, and sends and
 * receives a referral link. The base fixture prepares a returning player's save but leaves the
 * launch to the test, so that a test can first register a type or replace the save. Pausing the
 * game is what schedules reminders; the tests read them from the simulated device, whose clock
 * offset they set. One test uses the deviceless implementation directly and looks at the
 * preferences where it remembers its ids.
 */
#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/save/i_database_manager.h"
#include "drive/cloud_access.h"
#include "engine/application/preferences.h"
#include "engine/base/text.h"
#include "online/links/i_dynamic_link_system.h"
#include "online/notifications/push_notification_impl.h"
#include "online/notifications/push_notification_system.h"
#include "platform/device/notifications.h"
#include "state/states.h"
#include "support/game_fixture.h"
#include "world/map/dungeons/branch_data.h"

namespace Studio::PushNotifications {
namespace {

using Core::CoreManager;
using testing::ElementsAre;

/// The whole game, started as a returning player.
class StartedGame : public Testing::GameFixture {
protected:
    void SetUp() override {
        Options.FirstScene = "Boot";
        Player = Drive::StartFromSave(*this, Platform::Json::object());
    }

    // Returns once the second phase of start-up is done. The core manager may not exist yet in the
    // first steps, so IsNull is asked before Instance is used.
    void Launch() {
        Play("relaunch");
        StepUntil("start-up",
                  [] { return !CoreManager::IsNull() && CoreManager::Instance()->InitialisedPhaseTwo.IsSet(); });
    }

    std::string Player;
};

class RemindersTest : public StartedGame {
protected:
    /// Sends the game to the background at that local time, and gives the hours until each reminder.
    std::vector<double> PauseAt(double hour) {
        Play("resume");
        // Shifts the time zone, not the clock: with 10:00 UTC (36000 s) and hour 14 (50400 s) the
        // offset is 14400 s. It may be negative, as for hour 3. It has to be set before the pause,
        // which is when the reminders are timed.
        Host->UtcOffset = static_cast<int>(hour * 3600 - std::fmod(Host->Now, 86400));
        Play("pause");
        std::vector<double> hours;
        for (const auto& entry : Platform::Notifications::Scheduled()) {
            // Dividing by 360 gives tenths of an hour, which are rounded and brought back to
            // hours: 84600 s is 235 tenths, so 23.5. This hides the few seconds that the steps
            // themselves take.
            hours.push_back(std::round((entry.FireTime - Host->Now) / 360) / 10);
        }
        return hours;
    }
};

TEST_F(RemindersTest, TheyComeAfterADayAndAWeekButNeverAtNight) {
    Launch();
    // The second number is the delay that the night adds: 23:30 plus 8.5 hours and 3:00 plus 5
    // hours both end at 8:00, while 21:54 still counts as day. Two entries on every round also
    // show that repeated pauses do not pile reminders up.
    for (const auto& [hour, lateBy] : {std::pair{14.0, 0.0}, {21.9, 0.0}, {23.5, 8.5}, {3.0, 5.0}}) {
        EXPECT_THAT(PauseAt(hour), ElementsAre(24 + lateBy, 168 + lateBy)) << hour;
    }
    EXPECT_EQ(Platform::Notifications::Scheduled().at(0).Title, "Morvane");
    EXPECT_THAT(Platform::Notifications::Scheduled().at(0).Body, testing::HasSubstr("heroes"));
}

TEST_F(RemindersTest, TheNextLaunchCancelsWhatAKilledGameLeftAndKeepsTheSetting) {
    Launch();
    Play("pause\nexpect notifications 2");
    CoreManager::PushNotifications()->SetNotificationsEnabled(false);
    // Ends the game while it is in the background, so the next launch has to deal with what was
    // scheduled. The later pause would schedule two reminders again if the setting had been lost.
    Play("kill");
    Launch();
    Play("expect notifications 0\npause\nexpect notifications 0");
}

/// A reminder of its own moment, that opens the dungeons when tapped.
struct InAlmostADay : PNBase, IPNSpecific {
    static void Describe(Engine::Type<InAlmostADay>& type) { type.Extends<PNBase>(); }
    double TimeUntilTriggered(bool& shouldTrigger) override {
        shouldTrigger = true;
        // In seconds: 84600, half an hour before the general reminder that comes after a day.
        return 23.5 * 3600;
    }
    StateManagement::StateType GetIntentState() const override { return StateManagement::StateType::Named("Dungeon"); }
};

TEST_F(RemindersTest, ASpecificReminderDisplacesAGeneralOneNearIt) {
    // Nothing here creates the reminder; its type is registered ahead of the launch so that the
    // starting game already knows it.
    Types.Add<InAlmostADay>("InAlmostADay");
    Launch();
    // The reminder at 24 hours gives way to the one at 23.5, and the one after a week stays
    // because nothing is near it.
    EXPECT_THAT(PauseAt(14), ElementsAre(23.5, 168));

    Play("tapped notification " + Platform::Notifications::Scheduled().at(0).IntentData);
    Launch();
    EXPECT_EQ(CoreManager::PushNotifications()->GetIntentState().Name(), "Dungeon");
}

TEST_F(RemindersTest, TheNextDungeonBranchToOpenIsAnnounced) {
    // In the third act the player holds both timed branches; the earlier opening is told.
    Player = Drive::StartFromSave(*this, {{"MapData", {{"LoopIndex", {{"Value", 2}}}}}});
    Launch();
    // The player's dungeon data can arrive later than the end of start-up, so both the database
    // and the data are checked for null while waiting.
    StepUntil("the branches", [] {
        const auto* db = CoreManager::DB();
        const auto dungeons = db ? db->Get<Korvex::Map::PlayerDungeonData>() : nullptr;
        return dungeons && dungeons->Branches.ContainsKey("BranchMoonwell");
    });
    const auto opensIn = [](const char* id) {
        return CoreManager::ContentLayer()
            ->GetDataRef<Korvex::Content::ContentDungeonBranchData>(id)
            ->Get()
            ->TimeUntilUnlock();
    };
    // Which branch opens first depends on the current time, so the expected text is chosen at run
    // time instead of being fixed.
    const bool moonwellFirst = opensIn("BranchMoonwell") < opensIn("BranchCarnival");
    const std::vector<double> hours = PauseAt(14);
    // The branch's announcement and the two general reminders.
    ASSERT_EQ(hours.size(), 3u);
    EXPECT_GT(hours[0], 0.0);
    EXPECT_EQ(
        Platform::Notifications::Scheduled().at(0).Body,
        Presentation::Localised(moonwellFirst ? "DUNGEON_NOTIFICATION_MOONWELL" : "DUNGEON_NOTIFICATION_CARNIVAL"));
}

TEST_F(RemindersTest, WithoutADeviceEachIsOnlyRememberedUntilCancelled) {
    Launch();
    Play("resume\nexpect notifications 0");
    EditorPushNotifications editor;
    Await(editor.InitialiseAsync());
    for (int i = 0; i < 2; ++i) {
        editor.SendNotification(60, "Morvane", "Come back", StateManagement::StateType::Named("Dungeon"));
    }
    Play("expect notifications 0");
    const auto ids = nlohmann::json::parse(Engine::Prefs().GetString(PushNotificationImplBase::CachedNotificationsKey));
    ASSERT_EQ(ids.size(), 2u);
    for (const auto& id : ids) {
        // Ids are stored as strings, so each must parse as a whole number before its range, 0 to
        // 999999998, is checked.
        const std::optional<int> number = Engine::ParseInt(id.get<std::string>());
        ASSERT_TRUE(number) << id;
        EXPECT_GE(*number, 0);
        EXPECT_LT(*number, 999999999);
    }
    EXPECT_TRUE(editor.GetPendingIntentState().Is<StateManagement::State::Invalid>());
    editor.CancelAllNotifications();
    EXPECT_FALSE(Engine::Prefs().HasKey(PushNotificationImplBase::CachedNotificationsKey));
}

using LinksTest = StartedGame;

TEST_F(LinksTest, OnlyALinkThatWasMadeIsShared) {
    Launch();
    Play("fail links/shorten times 1\nexpect error \"GetShortLinkAsync encountered an error\"");
    // The injected failure is used up by one request, so of two calls one ends in the logged error
    // and the other makes a link. Both finish during the steps that follow, and just one share may
    // be logged.
    CoreManager::DynamicLinks()->SendReferralLink();
    CoreManager::DynamicLinks()->SendReferralLink();
    Step(5);
    const auto links = Drive::OpenCloud(*this)->Records(Platform::Embedded::RecordKind::ShortLink);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_THAT(Logged(), testing::Contains(testing::StartsWith("Share result")).Times(1));
    Play("expect clipboard " + links[0].Name);

    // The expectations are set before the link comes in, because receiving it is what logs them;
    // the inviter in the link must be this player.
    Play("expect error \"Query key: invitedby value: " + Player + "\"\nexpect error \"Query key: timestamp\"");
    Play("receive link " + std::get<std::string>(*Platform::FindField(links[0].Fields, "link")));
}

}  // namespace
}  // namespace Studio::PushNotifications
