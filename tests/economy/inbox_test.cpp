// The inbox: which broadcasts reach the player, the order of the list, messages that arrive from the cloud, and the
// counter of the letters that wait.
#include <gtest/gtest.h>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/inbox_data.h"
#include "data/save/records/player_data.h"
#include "dialogue/hints/hint_placement.h"
#include "economy/inbox/inbox.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"

namespace Korvex::Economy {
namespace {

using Studio::Core::CoreManager;
using Studio::Data::Database::GlobalInboxData;
using Studio::Data::Database::InboxData;
using Studio::Data::Database::MessageData;

std::shared_ptr<MessageData> Letter(double timestamp, bool read = false, int rewards = 0) {
    auto message = std::make_shared<MessageData>();
    message->Timestamp.SetValue(timestamp);
    message->Read.SetValue(read);
    for (int i = 0; i < rewards; ++i)
        message->Rewards.Add(std::make_shared<Studio::Data::Database::PlayerRewardData>());
    return message;
}

TEST(InboxOrder, RewardsFirstThenUnreadThenNewest) {
    const double day = 86400000.0;
    const auto unreadRewardsJan1 = Letter(1 * day, false, 1);
    const auto readRewardsJan2 = Letter(2 * day, true, 1);
    const auto unreadJan3 = Letter(3 * day, false);
    const auto readOld = Letter(4 * day, true);
    const auto readNew = Letter(5 * day, true);
    std::vector<std::shared_ptr<MessageData>> list{readOld, unreadJan3, readNew, readRewardsJan2, unreadRewardsJan1};
    std::ranges::stable_sort(list, [](const auto& a, const auto& b) { return InboxPopup::ShowsBefore(*a, *b); });
    EXPECT_EQ(list, (std::vector{unreadRewardsJan1, readRewardsJan2, unreadJan3, readNew, readOld}));
}

class InboxTest : public Testing::HubFixture {
protected:
    static InboxData& Inbox() { return *CoreManager::DB()->Get<InboxData>(); }
    static GlobalInboxData& Global() { return *CoreManager::DB()->Get<GlobalInboxData>(); }
};

TEST_F(InboxTest, ABroadcastReachesThePlayerOnceAndNotBeforeTheirFirstPlay) {
    auto& player = *CoreManager::DB()->Get<Studio::Data::Database::PlayerData>();
    const double firstPlay = Studio::Core::TimerManager::UnixEpoch + 1'800'000'000.0;
    player.FirstSessionTime.SetValue(firstPlay);
    const double firstPlayMs = (firstPlay - Studio::Core::TimerManager::UnixEpoch) * 1000.0;
    Global().Messages.Add("early", Letter(firstPlayMs - 1000.0));
    Global().Messages.Add("onTime", Letter(firstPlayMs));
    Global().Messages.Add("later", Letter(firstPlayMs + 5000.0, false, 1));
    const int before = Inbox().TotalMessages();

    InboxPopup::CheckGlobalMessages();
    EXPECT_FALSE(Inbox().Messages.ContainsKey("early"));
    EXPECT_TRUE(Inbox().Messages.ContainsKey("onTime"));
    EXPECT_EQ(Inbox().Messages["later"]->RewardCount(), 1);
    EXPECT_EQ(Inbox().TotalMessages(), before + 2);
    EXPECT_NE(Inbox().Messages["later"], Global().Messages["later"]);

    // Received and since deleted: it does not come back.
    Inbox().Messages.Remove("onTime");
    InboxPopup::CheckGlobalMessages();
    EXPECT_FALSE(Inbox().Messages.ContainsKey("onTime"));
    EXPECT_EQ(Inbox().ReceivedGlobalMessageIDs.Count(), 2);
}

TEST_F(InboxTest, AMessageFromTheCloudIsAddedOnceAndOneUnderAKeyTheSaveRefusesIsSkipped) {
    const std::string json = R"({"Title": {"Value": "Hello"}, "Timestamp": {"Value": 5}})";
    EXPECT_TRUE(InboxListener::UpdateInbox(Inbox().Messages, "m1", json));
    EXPECT_EQ(Inbox().Messages["m1"]->Title.Value(), "Hello");
    EXPECT_FALSE(InboxListener::UpdateInbox(Inbox().Messages, "m1", json));
    EXPECT_FALSE(InboxListener::UpdateInbox(Inbox().Messages, "m2", "not json"));
    EXPECT_FALSE(InboxListener::UpdateInbox(Inbox().Messages, "m3", "null"));
    // A key that reads as an integer would raise in the dictionary; the message is left out instead.
    EXPECT_FALSE(InboxListener::UpdateInbox(Inbox().Messages, "12", json));
    EXPECT_FALSE(Inbox().Messages.ContainsKey("12"));
}

// A player who taps Claim twice claims the letter's gifts, and the second tap does not delete the letter: the Delete
// that comes in Claim's place stands elsewhere.
TEST_F(InboxTest, ASecondTapOnClaimDoesNotFallOnTheDeleteThatFollowsIt) {
    Play(
        "start from caravan_open\nwait state Hub\nwait no object LoadingScreen within 30\nwait 1\n"
        "tap Corner/Inbox\nwait object InboxWindow\nwait 1");
    const auto middle = [](const char* path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error(std::string("no ") + path);
        return Engine::RectTransform::Of(*object).ScreenRect().Center();
    };
    const Engine::Vec2 claim = middle("Buttons/Claim");
    Play(
        "tap Buttons/Claim\nwait object PopUpCanvas/Rewards within 5\ntap Rewards/Window/Buttons/Continue\n"
        "wait no object PopUpCanvas/Rewards\nwait 1");
    Engine::SceneObject* remove = Engine::Scenes().FindObject("Buttons/Delete");
    ASSERT_TRUE(remove && remove->ActiveInHierarchy());
    EXPECT_NE(Engine::InputSystem::Pick(claim).Handler, remove);
    EXPECT_NE(Engine::InputSystem::Pick(claim).Handler, Engine::Scenes().FindObject("Buttons/DeleteAll"));
    EXPECT_EQ(Engine::InputSystem::Pick(middle("Buttons/Delete")).Handler, remove);
}

/// A player with a letter whose gift is not yet claimed, on a screen of each shape.
class ShapedInbox : public Testing::ShapedHubFixture {
protected:
    /// Opens the letters in the language, the game launched again in it.
    void OpenInboxIn(const char* language) {
        Play(
            fmt::format("language {}\nrelaunch\nwait state Hub\nwait no object LoadingScreen within 30\nwait 1\n"
                        "tap Corner/Inbox\nwait object InboxWindow\nwait 1",
                        language));
    }
};

class InboxCounter : public ShapedInbox {};

// The counter says what it counts in words, whole under the letters' list that it counts and clear of its rows, and
// not in the open letter, whose own state it is not.
TEST_P(InboxCounter, SaysWhatItCountsUnderTheListClearOfItsRows) {
    Play("start from caravan_open\nwait state Hub\nwait no object LoadingScreen within 30");
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        OpenInboxIn(language);
        const auto find = [](const std::string& path) -> Engine::SceneObject& {
            Engine::SceneObject* object = Engine::Scenes().FindObject("InboxWindow/Window/Body/" + path);
            if (!object) throw std::runtime_error("no " + path);
            return *object;
        };
        const auto rect = [&](const std::string& path) { return Engine::RectTransform::Of(find(path)).ScreenRect(); };
        Engine::SceneObject& counter = find("List/Unread");
        ASSERT_TRUE(counter.ActiveInHierarchy());
        EXPECT_EQ(find("List/Unread/Count").GetComponent<Engine::Text>()->GetText(), "1");
        EXPECT_EQ(find("List/Unread/Label").GetComponent<Engine::Text>()->GetText(),
                  Studio::Presentation::Localised("INBOX_WAITING"));
        const Engine::Rect plate = Engine::RectTransform::Of(counter).ScreenRect();
        EXPECT_TRUE(Testing::Within(plate, rect("List")));
        EXPECT_FALSE(Testing::Overlap(plate, rect("List/Populated"))) << "the counter covers the list's rows";
        EXPECT_FALSE(Testing::Overlap(plate, rect("Detail"))) << "the counter stands in the open letter";
        for (const char* words : {"List/Unread/Count", "List/Unread/Label"})
            for (const Engine::Rect& ink : Studio::Dialogue::TargetLabels(find(words), nullptr))
                EXPECT_TRUE(Testing::Within(ink, plate)) << words << " " << Testing::Show(ink) << " leaves its plate";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, InboxCounter, Testing::ScreenShapes, Testing::ShapeName);

/// The open letter, its words over its gifts.
class OpenLetter : public ShapedInbox {};

// The letter's last line keeps a gap over the row of its gifts in every language: words that sit on the icons read as
// one crowded block.
TEST_P(OpenLetter, ItsWordsKeepAGapOverItsGifts) {
    Play("start from caravan_open\nwait state Hub\nwait no object LoadingScreen within 30");
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        OpenInboxIn(language);
        const std::string detail = "InboxWindow/Window/Body/Detail/";
        const Engine::SceneObject* text = Engine::Scenes().FindObject(detail + "Text");
        ASSERT_TRUE(text && !text->GetComponent<Engine::Text>()->PlainText().empty()) << "no letter is open";
        const auto words = Studio::Dialogue::TargetLabels(*text, nullptr);
        ASSERT_FALSE(words.empty());
        EXPECT_FALSE(text->GetComponent<Engine::Text>()->Layout().Overflows) << "the letter's words leave their box";
        float lowest = words.front().Min.y;
        for (const Engine::Rect& line : words) lowest = std::min(lowest, line.Min.y);
        int gifts = 0;
        for (const auto& gift : Engine::Scenes().FindObject(detail + "Rewards")->Children()) {
            if (!gift->ActiveInHierarchy()) continue;
            ++gifts;
            const Engine::Rect slot = Engine::RectTransform::Of(*gift).ScreenRect();
            EXPECT_GE(lowest - slot.Max().y, slot.Size.y * 0.08f)
                << "the last line, down to " << lowest << ", sits on the gift " << Testing::Show(slot);
        }
        EXPECT_GT(gifts, 0) << "the letter shows no gift";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OpenLetter, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace
}  // namespace Korvex::Economy
