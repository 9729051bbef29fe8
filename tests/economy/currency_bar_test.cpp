// The currency strip over the town.
#include "economy/currency/currency_bar.h"

#include <set>

#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/items/game_object_type.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/rewards/reward_data.h"
#include "engine/base/text.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "state/state_manager.h"
#include "support/hub_fixture.h"

namespace Studio::Shop {
namespace {

using Core::CoreManager;
using Core::EventType;

constexpr int Soft = Core::SoftCurrencyGameObjectType::TypeID;
constexpr int Hard = Core::HardCurrencyGameObjectType::TypeID;
constexpr int Iron = Core::IronGameObjectType::TypeID;
constexpr auto Cheat = Data::Database::RewardSourceType::Cheat;

class CurrencyBarTest : public Testing::HubFixture {
protected:
    static CurrencyBarController& Bar() { return CoreManager::Require<CurrencyBarController>(); }
    static std::string Shown() {
        std::string shown;
        for (const char* name : {"Gold", "Gems", "Iron", "Mithril"}) {
            if (Engine::Scenes().FindObject(name)) shown += std::string(shown.empty() ? "" : " ") + name;
        }
        return shown;
    }
    /// Whether a press at the middle of the counter goes to it.
    static bool TakesTaps(const char* counter) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(counter);
        const Engine::Vec2 middle = Engine::RectTransform::Of(*object).ScreenRect().Center();
        return Engine::InputSystem::Pick(middle).Handler == object;
    }
    static std::string AmountOf(const char* counter) {
        return Engine::Scenes().FindObject(counter)->FindChild("Amount")->GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(CurrencyBarTest, CountersFollowTheSavedAmounts) {
    EXPECT_EQ(AmountOf("Gold"), "500");
    Await(CoreManager::Rewards()->ApplyRewards({{Soft, 1700, Cheat}, {Hard, -20, Cheat}}, true));
    EXPECT_EQ(AmountOf("Gems"), "30");
    EXPECT_NE(AmountOf("Gold"), "500");
}

TEST_F(CurrencyBarTest, AContractCounterFollowsItsKindAfterTheLastOneIsSpent) {
    constexpr int Contract = Core::GachaContractGameObjectType::TypeID;
    Engine::SceneObject& counter = Build(R"(
        Rect: {}
        CurrencyBar: {Type: GachaContract, ContentID: 77, Amount: Amount, Icon: Icon}
        Children: {Amount: {Text: {}}, Icon: {Image: {}}}
    )");
    const auto amount = [&] { return counter.FindChild("Amount")->GetComponent<Engine::Text>()->GetText(); };
    Step(3);
    for (const auto& [change, shown] : std::vector<std::pair<int, std::string>>{{1, "1"}, {-1, "0"}, {2, "2"}}) {
        Data::Database::RewardData reward{Contract, change, Cheat};
        reward.ObjectId = 77;
        Await(CoreManager::Rewards()->ApplyRewards({reward}, true));
        EXPECT_EQ(amount(), shown) << change;
    }
}

// A screen may show any counter of the strip, and a tap on it must say what it counts, in words of its own.
TEST_F(CurrencyBarTest, EveryCounterSaysWhatItCounts) {
    std::set<std::string> said;
    const auto counters = Bar().Owner().GetComponentsInChildren<CurrencyBar>(Engine::Inactive::Include);
    for (const CurrencyBar* counter : counters) {
        const Data::Database::ItemData item{.RewardType = counter->Type, .ObjectId = counter->ContentID};
        const std::string text = item.GetMetaData().Description;
        const std::string& name = counter->Owner().Name();
        EXPECT_FALSE(Engine::Trim(text).empty()) << name;
        EXPECT_EQ(text.find("TOOLTIP_"), std::string::npos) << name << ": " << text;
        EXPECT_TRUE(said.insert(text).second) << name << " says what another counter says: " << text;
    }
    EXPECT_EQ(said.size(), counters.size());
    EXPECT_GE(counters.size(), 11u);
}

TEST_F(CurrencyBarTest, ScreensChooseTheirCountersAndPutTheDefaultBack) {
    EXPECT_EQ(Shown(), "Gold Gems");
    Bar().ShowTypes(std::vector<int>{Iron, Core::EssenceGameObjectType::TypeID, Soft});
    EXPECT_EQ(Shown(), "Gold Iron");
    Step(3);  // a counter shown for the first time starts, and finds its amount
    Await(CoreManager::Rewards()->ApplyRewards({{Iron, 12, Cheat}}, true));
    EXPECT_EQ(AmountOf("Iron"), "12");
    Bar().RestoreDefault();
    EXPECT_EQ(Shown(), "Gold Gems");
}

TEST_F(CurrencyBarTest, ARevealHidesTheBarUntilItEndsWhateverDialoguesDo) {
    const auto opacity = [] { return Bar().Opacity(); };
    EXPECT_TRUE(TakesTaps("Gold"));
    Core::Events::LogEvent(EventType::BuildingRevealBegin, 1);
    Wait(0.5);
    EXPECT_LT(opacity(), 0.01f);
    EXPECT_FALSE(TakesTaps("Gold")) << "a counter faded out takes no taps";
    Core::Events::LogEvent(EventType::DialogueSystemEnd, 1);
    Wait(0.5);
    EXPECT_LT(opacity(), 0.01f);
    Core::Events::LogEvent(EventType::BuildingRevealEnd, 1);
    Wait(0.5);
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    EXPECT_TRUE(TakesTaps("Gold"));

    // A tutorial's dialogue box leaves it; a hub dialogue box hides it.
    Core::Events::LogEvent(EventType::DialogueBoxShow, 1,
                           Core::Events::DialogueBoxType(Dialogue::DialogueBoxState::Tutorial));
    Wait(0.5);
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    Core::Events::LogEvent(EventType::DialogueBoxShow, 1,
                           Core::Events::DialogueBoxType(Dialogue::DialogueBoxState::Hub));
    Wait(0.5);
    EXPECT_LT(opacity(), 0.01f);
}

TEST_F(CurrencyBarTest, AFadeOutNeverBrightensTheBar) {
    Bar().Hide(true);
    Step(2);
    Bar().Show(false);
    Wait(0.12);
    const float start = Bar().Opacity();
    ASSERT_GT(start, 0.05f);
    ASSERT_LT(start, 0.95f);
    Bar().Hide(false);
    for (int frame = 0; frame < 30; ++frame) {
        Step(1);
        EXPECT_LE(Bar().Opacity(), start + 1e-4f) << frame;
    }
    EXPECT_LT(Bar().Opacity(), 0.01f);
}

// A finger held on a counter says what the currency is while it stays down, as one held on a building does, and takes
// the words with it as it lifts; a tap shows them until the next tap.
TEST_F(CurrencyBarTest, AFingerHeldOnACounterShowsWhatItCountsUntilItLifts) {
    auto& tooltips = dynamic_cast<Presentation::ToolTipManager&>(*CoreManager::ToolTip());
    Play("go to state Hub\nwait 2");
    auto& counter = *Engine::Scenes().FindObject("Gold")->GetComponent<CurrencyBar>();
    // A frame that stalls, as on a busy machine, is one long frame to a press, as it is to the finger that makes it.
    counter.OnPointerDown({});
    App().Step(2.0);
    EXPECT_FALSE(tooltips.IsOpen()) << "a stalled frame made a tap's press a hold";
    counter.OnPointerUp({});
    Wait(0.6);

    counter.OnPointerDown({});
    Wait(0.2);
    EXPECT_FALSE(tooltips.IsOpen()) << "a tap's press is no hold";
    Wait(0.4);
    EXPECT_TRUE(tooltips.IsOpen()) << "shown while the finger is down";
    Wait(0.5);
    counter.OnPointerUp({});
    counter.ShowTooltip();  // the click that a release over the counter brings
    Wait(0.6);
    EXPECT_FALSE(tooltips.IsOpen());

    for (const char* held : {"Gold for 0.4", "Gems for 1"}) {
        SCOPED_TRACE(held);
        Play(fmt::format("hold {}\nwait 0.6", held));
        EXPECT_FALSE(tooltips.IsOpen());
    }

    Play("tap Gems\nwait 1");
    EXPECT_TRUE(tooltips.IsShowing) << "a tap's tooltip stays until the next tap";
}

TEST_F(CurrencyBarTest, TheMarketButtonOpensAMarketThatNeedsNoReveal) {
    Bar().GoToShop();
    Wait(2);
    EXPECT_EQ(StateManagement::StateManager::CurrentState().Name(), "Market");
}

}  // namespace
}  // namespace Studio::Shop
