#include "core/input_gate.h"

#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "engine/input/input_system.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "support/hub_fixture.h"
#include "support/stand_in_dialogue.h"

namespace {

using Studio::Core::EventSystemSingleton;

class InputGate : public Testing::HubFixture {
protected:
    void TearDown() override {
        EventSystemSingleton::AllowInput();
        Engine::Input().Enabled = true;
        HubFixture::TearDown();
    }
    Engine::SceneObject& Named(const std::string& name) { return Build("Name: " + name); }

    /// Pressed and lifted in one frame at the middle of the object, as a finger would.
    void Tap(Engine::SceneObject& object) {
        const Engine::Vec2 point = Engine::RectTransform::Of(object).ScreenRect().Center();
        TapInOneFrame(point);
    }
};

TEST_F(InputGate, LetsThroughOnlyWhatTheLimitsName) {
    Engine::SceneObject &hero = Named("HeroButton"), &shop = Named("ShopButton"), &debug = Named("DebugPanel"),
                        &skip = Named("SkipDialogue");
    EXPECT_TRUE(EventSystemSingleton::PermitInput(&shop));
    EXPECT_TRUE(EventSystemSingleton::PermitCustom("Escape"));

    EventSystemSingleton::LimitInputByObjects(EventSystemSingleton::Names{"HeroButton"});
    EXPECT_TRUE(EventSystemSingleton::PermitInput(&hero));
    EXPECT_FALSE(EventSystemSingleton::PermitInput(&shop));
    EXPECT_FALSE(EventSystemSingleton::PermitCustom("Escape"));
    EXPECT_TRUE(EventSystemSingleton::PermitCustom("HeroButton"));
    // Always allowed as objects, never as named inputs.
    EXPECT_TRUE(EventSystemSingleton::PermitInput(&debug));
    EXPECT_TRUE(EventSystemSingleton::PermitInput(&skip));
    EXPECT_FALSE(EventSystemSingleton::PermitCustom("SkipDialogue"));
    EXPECT_TRUE(EventSystemSingleton::PermitInput(std::vector<Engine::SceneObject*>{&shop, &hero}));
    EXPECT_FALSE(EventSystemSingleton::PermitInput(std::vector<Engine::SceneObject*>{&shop}));

    // Switched off, nothing passes, not even the always-allowed names.
    EventSystemSingleton::AllowInput();
    Engine::Input().Enabled = false;
    EXPECT_FALSE(EventSystemSingleton::PermitInput(&debug));
    EXPECT_FALSE(EventSystemSingleton::PermitCustom("Escape"));
    EXPECT_FALSE(EventSystemSingleton::PermitInput(std::vector<Engine::SceneObject*>{}));
}

TEST_F(InputGate, APartOfANamedObjectTakesItsTouches) {
    Engine::SceneObject& button = Build("Name: EndTurn\nChildren: {Look: {Children: {Disc: {}}}}");
    Engine::SceneObject& other = Build("Name: Ability\nChildren: {Disc: {}}");
    Engine::SceneObject* disc = button.FindChild("Look/Disc");
    ASSERT_NE(disc, nullptr);
    EventSystemSingleton::LimitInputByObjects(EventSystemSingleton::Names{"EndTurn"});
    EXPECT_TRUE(EventSystemSingleton::PermitInput(disc)) << "a touch on the button's disc was refused";
    EXPECT_TRUE(EventSystemSingleton::PermitInput(&button));
    // Only upward: the same part under another object stays shut, and a named part does not open its parent.
    EXPECT_FALSE(EventSystemSingleton::PermitInput(other.FindChild("Disc")));
    EventSystemSingleton::LimitInputByObjects(EventSystemSingleton::Names{"Disc"});
    EXPECT_FALSE(EventSystemSingleton::PermitInput(&button));
}

TEST_F(InputGate, GroupsFollowTheirMembersBeingActive) {
    Engine::SceneObject& slot = Build("Name: Slot1\nInputGroupComponent: {Groups: [Tray]}");
    EventSystemSingleton::LimitInputByGroups(EventSystemSingleton::Names{"Tray"});
    EXPECT_TRUE(EventSystemSingleton::PermitInput(&slot));
    // Groups do not count for named inputs.
    EXPECT_FALSE(EventSystemSingleton::PermitCustom("Slot1"));
    slot.SetActive(false);
    EXPECT_FALSE(EventSystemSingleton::PermitInput(&slot));
}

// The tutorial relies on this: while a dialogue runs, only what its step names, and the dialogue's own box, take taps.
TEST_F(InputGate, ARunningDialogueWithoutLimitsLetsOnlyTheAlwaysAllowedThrough) {
    Engine::SceneObject &shop = Named("ShopButton"), &box = Named("DialogueBoxInput");
    Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(
        &Build("{}").AddComponent<Testing::StandInDialogue>());
    EXPECT_FALSE(EventSystemSingleton::PermitInput(&shop));
    EXPECT_TRUE(EventSystemSingleton::PermitInput(&box));
    EXPECT_FALSE(EventSystemSingleton::PermitCustom("Escape"));

    EventSystemSingleton::LimitInputByObjects(EventSystemSingleton::Names{"ShopButton", "Escape"});
    EXPECT_TRUE(EventSystemSingleton::PermitInput(&shop));
    EXPECT_TRUE(EventSystemSingleton::PermitCustom("Escape"));
}

// A window that only tells, as a fighter's profile, is read and closed whatever a lesson holds back: one that the
// lesson let open could otherwise never be left.
TEST_F(InputGate, AnythingInAReadingWindowTakesTouchesWhateverTheLimits) {
    Engine::SceneObject& close =
        *Build("Name: Profile\nReadingWindow: {}\nChildren: {Details: {Children: {Close: {}}}}")
             .FindChild("Details/Close");
    EventSystemSingleton::LimitInputByObjects(EventSystemSingleton::Names{"Attack"});
    EXPECT_TRUE(EventSystemSingleton::PermitInput(&close)) << "the details' close button was kept back";
    EXPECT_FALSE(EventSystemSingleton::PermitInput(&Named("ShopButton")));
    // Named inputs are not touches within it, and all input off still shuts it.
    EXPECT_FALSE(EventSystemSingleton::PermitCustom("Close"));
    Engine::Input().Enabled = false;
    EXPECT_FALSE(EventSystemSingleton::PermitInput(&close));
}

// A press that the limits keep from a button is told of, with what it touched, so that the screen can say why nothing
// happened; a press that goes through, or that the gate refuses because all input is off, is not.
TEST_F(InputGate, APressKeptFromAButtonByTheLimitsIsToldOf) {
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    Engine::SceneObject& endTurn =
        Build("{Name: EndTurn, Rect: {Anchor: Left, Size: 200}, Image: {}, Button: {}}", &canvas);
    Engine::SceneObject& pause =
        Build("{Name: Pause, Rect: {Anchor: Right, Size: 200}, Image: {}, Button: {}}", &canvas);
    Step();
    std::vector<std::string> refused;
    EventSystemSingleton::PressRefused()->Subscribe(
        &canvas, std::function<void(Engine::SceneObject&)>(
                     [&refused](Engine::SceneObject& touched) { refused.push_back(touched.Name()); }));

    Tap(endTurn);
    EventSystemSingleton::LimitInputByObjects(EventSystemSingleton::Names{"Pause"});
    Tap(pause);
    EXPECT_TRUE(refused.empty());
    Tap(endTurn);
    EXPECT_EQ(refused, std::vector<std::string>{"EndTurn"});
    Engine::Input().Enabled = false;
    Tap(endTurn);
    EXPECT_EQ(refused.size(), 1u);
}

// A tooltip shown beside a button does not make the button dead: a press on it puts the bubble away and goes through,
// as a tap on the guide's "Close tip" beside a building's bubble must close the tip. A tap on the bare screen, or on a
// catcher that nobody sees, only puts the bubble away, and a question asked without a finger keeps to that too.
TEST_F(InputGate, APressOnAButtonBesideAShownTooltipGoesThroughAndClosesIt) {
    auto& toolTips = dynamic_cast<Studio::Presentation::ToolTipManager&>(*Studio::Core::CoreManager::ToolTip());
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {SortOrder: 100}");
    Engine::SceneObject& source =
        Build("{Rect: {Anchor: Top, Size: [200, 88], Offset: [0, -200]}, ToolTipComponent: {}}", &canvas);
    Engine::SceneObject& close = Build(
        "{Name: CloseTip, Rect: {Anchor: BottomLeft, Size: 200, Offset: [150, 150]}, Image: {}, Button: {}}", &canvas);
    Engine::SceneObject& bare =
        Build("{Name: Backdrop, Rect: {Anchor: BottomRight, Size: 200, Offset: [-150, 150]}, Image: {}}", &canvas);
    Engine::SceneObject& catcher = Build(
        "{Name: Catcher, Rect: {Anchor: Right, Size: 200, Offset: [-150, 0]}, Image: {}, Button: {ShowsState: false}}",
        &canvas);
    Step();
    std::vector<std::string> operated;
    Engine::Control::Operated().Subscribe(
        &canvas, std::function<void(const Engine::Control&)>(
                     [&operated](const Engine::Control& control) { operated.push_back(control.Owner().Name()); }));
    const auto open = [&] {
        toolTips.Show("A few words", &Engine::RectTransform::Of(source), Engine::Color(1), false, false);
        Wait(0.4);
        ASSERT_TRUE(toolTips.IsShowing);
    };

    open();
    Tap(close);
    EXPECT_EQ(operated, std::vector<std::string>{"CloseTip"}) << "the press on the button was eaten by the bubble";
    EXPECT_FALSE(toolTips.IsShowing || toolTips.IsClosing) << "the bubble stayed";

    for (Engine::SceneObject* beside : {&bare, &catcher}) {
        SCOPED_TRACE(beside->Name());
        operated.clear();
        open();
        Tap(*beside);
        EXPECT_TRUE(operated.empty()) << "a tap meant to put the bubble away went on";
        Wait(0.4);
        EXPECT_FALSE(toolTips.IsShowing) << "the bubble stayed";
    }

    // Asked of the object alone, as the gate's rule has it: the tap closes the bubble and is refused.
    open();
    EXPECT_FALSE(EventSystemSingleton::PermitInput(&close));
    EXPECT_TRUE(toolTips.IsClosing);
}

}  // namespace
