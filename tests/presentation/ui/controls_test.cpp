/*
 * Drives held buttons, a tab row and an object disabler through scenes written as text, and checks
 * click times, selected tabs and active objects. Held builds a button and records its clicks,
 * Press notes the time and starts the hold, and Wait lets the timers run. Held has to come before
 * Press, because the clicks are measured from the press.
 */
#include "core/time/timer_manager.h"
#include "presentation/ui/controls/hold_button.h"
#include "presentation/ui/layout/display_components.h"
#include "support/hub_fixture.h"

namespace {

using namespace Studio::Presentation;

/// The game clock runs in the hub, so the timers of a held button fire.
class Controls : public Testing::HubFixture {
protected:
    HoldButton& Held(const std::string& fields) {
        Engine::SceneObject& object = Build("Rect: {Size: 100}\nHoldButton: " + fields);
        Step();
        auto& button = *object.GetComponent<HoldButton>();
        // Start is read when a click fires, not when the handler is added, so each entry counts
        // seconds from the latest Press.
        button.Clicked.Subscribe(&button, [this] { Clicks.push_back(Studio::Core::TimerManager::GetTime() - Start); });
        return button;
    }
    void Press(HoldButton& button) {
        Start = Studio::Core::TimerManager::GetTime();
        button.OnPointerDown({});
    }

    std::vector<double> Clicks;
    double Start = 0;
};

// Each gap shrinks by RateChangePerSecond times the gap before it: 0.5, then 0.5 - 0.2 * 0.5 =
// 0.4, then 0.4 - 0.2 * 0.4 = 0.32, and so on down to 0.1.
TEST_F(Controls, AHeldButtonRepeatsFasterUntilItsTarget) {
    HoldButton& button = Held("{StartingFireRate: 0.5, TargetFireRate: 0.1, RateChangePerSecond: 0.2}");
    Press(button);
    Wait(2.5);
    button.OnPointerUp({});
    ASSERT_GE(Clicks.size(), 5u);
    EXPECT_NEAR(Clicks[0], 0.5, 0.05);
    EXPECT_NEAR(Clicks[1] - Clicks[0], 0.4, 0.05);
    EXPECT_NEAR(Clicks[2] - Clicks[1], 0.32, 0.05);
    for (size_t index = 1; index < Clicks.size(); ++index) EXPECT_GE(Clicks[index] - Clicks[index - 1], 0.1 - 0.04);
    const size_t released = Clicks.size();
    Wait(1);
    EXPECT_EQ(Clicks.size(), released);
}

// RateChangePerSecond is positive here too; the target decides the direction. The gaps run 0.2,
// 0.3, 0.45 and then stay at 0.5, so a release after 0.1 comes before the first click.
TEST_F(Controls, ARepeatSlowsTowardsAHigherTargetAndAnEarlyReleaseGivesNone) {
    HoldButton& button = Held("{StartingFireRate: 0.2, TargetFireRate: 0.5, RateChangePerSecond: 0.5}");
    Press(button);
    Wait(0.1);
    button.OnPointerUp({});
    Wait(1);
    EXPECT_TRUE(Clicks.empty());
    Press(button);
    Wait(2);
    button.Clear();
    ASSERT_GE(Clicks.size(), 3u);
    for (size_t index = 1; index < Clicks.size(); ++index) EXPECT_LE(Clicks[index] - Clicks[index - 1], 0.5 + 0.04);
    // The ASSERT_GE above ends the test on fewer than three clicks, so size() - 2 cannot wrap
    // around.
    EXPECT_GT(Clicks.back() - Clicks[Clicks.size() - 2], 0.3);
}

TEST_F(Controls, AGreyedOutHeldButtonDoesNotAct) {
    HoldButton& button = Held("{StartingFireRate: 0.3}");
    Press(button);
    // The hold has already begun, so this has to silence a running repeat, not just refuse a new
    // press.
    button.SetInteractable(false);
    Wait(1);
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(Controls, TabsSelectByOptionAndReportClicks) {
    Engine::SceneObject& row = Build(R"(
        TabButtons: {}
        Children:
          A: {TabButton: {Active: On}, Children: {On: {}}}
          B: {TabButton: {Active: On, Option: Kept}, Children: {On: {}}}
          C: {TabButton: {Active: On, Option: Kept}, Children: {On: {}}}
    )");
    auto& tabs = *row.GetComponent<TabButtons>();
    std::vector<std::string> reported;
    tabs.TabClickedAction.Subscribe(&tabs, [&](const std::string& option) { reported.push_back(option); });
    const auto selected = [&] {
        std::string shown;
        for (const auto& tab : tabs.Tabs) shown += tab->Active->ActiveSelf() ? "1" : "0";
        return shown;
    };

    // Options go to tabs by position: A becomes Heroes, while B and C get none and keep Kept from
    // the scene, so both are selected.
    tabs.Setup({"Heroes"}, "Kept");
    EXPECT_EQ(selected(), "011");
    tabs.SetTab("Nothing");
    EXPECT_EQ(selected(), "000");
    // This time B and C are renamed as well, and the fourth option finds no tab. Selecting through
    // Setup or SetTab reports nothing; only clicks do.
    tabs.Setup({"Heroes", "Items", "Runes", "Extra"}, "Items");
    EXPECT_EQ(selected(), "010");
    EXPECT_TRUE(reported.empty());
    tabs.Tabs[2]->Click();
    tabs.Tabs[2]->Click();
    EXPECT_EQ(selected(), "001");
    EXPECT_EQ(reported, (std::vector<std::string>{"Runes", "Runes"}));
}

TEST_F(Controls, ADisablerGivesBackWhatItFound) {
    Engine::SceneObject& root = Build(R"(
        Children:
          Shown: {}
          Hidden: {Active: false}
          Disabler: {Active: false, ObjectDisabler: {ObjectsToDisable: [Shown, Hidden]}}
    )");
    Engine::SceneObject& disabler = *root.FindChild("Disabler");
    disabler.SetActive(true);
    EXPECT_FALSE(root.FindChild("Shown")->ActiveSelf());
    // Hidden was already off when the disabler came on, so it has to stay off now; turning on the
    // whole list would show it.
    disabler.SetActive(false);
    EXPECT_TRUE(root.FindChild("Shown")->ActiveSelf());
    EXPECT_FALSE(root.FindChild("Hidden")->ActiveSelf());
}

}  // namespace
