#include "core/core_manager.h"
#include "engine/async/clock.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/tooltips/tool_tip.h"
#include "presentation/tooltips/tool_tip_components.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "support/hub_fixture.h"

namespace Studio::Presentation {
namespace {

class ToolTipsTest : public Testing::HubFixture {
protected:
    ToolTipManager& ToolTips() { return dynamic_cast<ToolTipManager&>(*Core::CoreManager::ToolTip()); }

    /// A button-sized target at that anchor of a canvas of its own.
    Engine::RectTransform& Target(const std::string& anchor, const std::string& offset = "[0, 0]") {
        Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {SortOrder: 100}");
        return *Build("Rect: {Anchor: " + anchor + ", Size: [200, 88], Offset: " + offset + "}\nToolTipComponent: {}",
                      &canvas)
                    .GetComponent<Engine::RectTransform>();
    }

    void Open(Engine::RectTransform& target, const std::string& message = "A few words") {
        ToolTips().Show(message, &target, Engine::Color(1), false, false);
        Wait(0.4);
        ASSERT_TRUE(ToolTips().IsShowing);
    }

    ToolTip& Bubble() { return *ToolTips().CurrentToolTip(); }
};

TEST_F(ToolTipsTest, OpensAboveItsTargetOrBelowWhenThereIsNoRoom) {
    Open(Target("Center"));
    EXPECT_FALSE(Bubble().IsBelow());
    EXPECT_GT(Bubble().Bubble().ScreenRect().Min.y, Target("Center").ScreenRect().Max().y - 1);
    ToolTips().PermitInput(nullptr);
    Wait(0.4);

    Engine::RectTransform& top = Target("Top");
    Open(top);
    EXPECT_TRUE(Bubble().IsBelow());
    EXPECT_LT(Bubble().Bubble().ScreenRect().Max().y, top.ScreenRect().Min.y + 1);
}

TEST_F(ToolTipsTest, GoesBelowRatherThanOverAButtonOrWhatIsKeptClear) {
    // A target under something near the top of the screen, with room above it: a bubble there would hide a button or
    // a portrait kept clear of bubbles, and only goes over a plain picture.
    const struct {
        std::string Above;
        bool Below;
    } cases[] = {{"Button: {}", true}, {"KeptClearOfToolTips: {}", true}, {"Image: {}", false}};
    for (const auto& [above, below] : cases) {
        SCOPED_TRACE(above);
        Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {SortOrder: 100}");
        const Engine::RectTransform& hidden =
            *Build("Rect: {Anchor: Top, Size: [300, 100], Offset: [0, -150]}\n" + above, &canvas)
                 .GetComponent<Engine::RectTransform>();
        Engine::RectTransform& under = Target("Top", "[0, -300]");
        Open(under);
        EXPECT_EQ(Bubble().IsBelow(), below);
        const Engine::Rect bubble = Bubble().Bubble().ScreenRect();
        if (below) {
            EXPECT_LT(bubble.Max().y, under.ScreenRect().Min.y + 1);
            EXPECT_GT(hidden.ScreenRect().Min.y, bubble.Max().y);
        } else {
            EXPECT_GT(bubble.Max().y, hidden.ScreenRect().Min.y) << "the case does not put the bubble over it";
        }
        ToolTips().PermitInput(nullptr);
        Wait(0.4);
        canvas.Destroy();
        under.Owner().Parent()->Destroy();
        Step();
    }
}

// A badge under a hero's name, with another badge under it: the bubble that explains the first leaves the name in
// sight and goes over the other badge, which the player can tap again for its own.
TEST_F(ToolTipsTest, LeavesWhatIsKeptClearInSightThoughABadgeBelowIsHidden) {
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {SortOrder: 100}");
    const Engine::RectTransform& name =
        *Build("Rect: {Anchor: Top, Size: [300, 100], Offset: [0, -150]}\nKeptClearOfToolTips: {}", &canvas)
             .GetComponent<Engine::RectTransform>();
    Build("Rect: {Anchor: Top, Size: [300, 100], Offset: [0, -420]}\nButton: {}", &canvas);
    Engine::RectTransform& badge = Target("Top", "[0, -300]");
    Open(badge);
    EXPECT_TRUE(Bubble().IsBelow());
    EXPECT_GT(name.ScreenRect().Min.y, Bubble().Bubble().ScreenRect().Max().y) << "the bubble covers the name";
}

TEST_F(ToolTipsTest, ALongMessageIsCappedAndKeptInsideTheScreen) {
    const std::string longText(400, 'w');
    Engine::RectTransform& left = Target("Left");
    Open(left, longText);
    const Engine::Rect bubble = Bubble().Bubble().ScreenRect();
    const float scale = Engine::RectTransform::Of(Bubble().Owner()).WorldCorners()[2].x /
                        Engine::RectTransform::Of(Bubble().Owner()).Size().x;
    EXPECT_NEAR(bubble.Size.x / scale, 800, 1);
    // Shifted right by exactly the overlap of the bubble as drawn, whose frame reaches beyond its rect.
    const float bleed = Bubble().Bubble().Owner().GetComponent<Engine::Image>()->Bleed;
    ASSERT_GT(bleed, 0);
    EXPECT_NEAR(bubble.Min.x, bleed * scale, 1);
}

TEST_F(ToolTipsTest, ATapClosesItAndDoesNotGoThroughButAnotherSourceOpensAtOnce) {
    Engine::RectTransform& first = Target("Center");
    Open(first);
    EXPECT_FALSE(ToolTips().PermitInput(nullptr));
    EXPECT_TRUE(ToolTips().IsClosing);
    Wait(0.4);
    EXPECT_FALSE(ToolTips().IsShowing);
    EXPECT_TRUE(ToolTips().PermitInput(nullptr));

    Open(first);
    Engine::RectTransform& second = Target("Center", "[0, -300]");
    EXPECT_TRUE(ToolTips().PermitInput(&second.Owner()));
    EXPECT_FALSE(ToolTips().IsShowing);
    ToolTips().Show("Second", &second, Engine::Color(1), false, false);
    Wait(0.4);
    EXPECT_TRUE(ToolTips().IsShowing);

    // A source that opens a window rather than a tooltip of its own takes the bubble away all the same.
    Engine::SceneObject& perk = Build("{Rect: {}, ToolTipComponentDynamic: {}}");
    EXPECT_TRUE(ToolTips().PermitInput(&perk));
    Step(2);
    EXPECT_EQ(Bubble().Bubble().Owner().GetComponent<Engine::CanvasGroup>()->Alpha, 0) << "the bubble stayed shown";
    EXPECT_TRUE(ToolTips().PermitInput(nullptr));
}

TEST_F(ToolTipsTest, AClosingCutShortByAnotherSourceLeavesTheNewTooltipAlone) {
    for (const float scale : {1.0f, 0.0f}) {
        Engine::RectTransform& first = Target("Center");
        Engine::RectTransform& second = Target("Center", "[0, -300]");
        Engine::Time().Scale = scale;
        Open(first);
        EXPECT_FALSE(ToolTips().PermitInput(nullptr));  // starts closing
        Step(1);
        EXPECT_TRUE(ToolTips().PermitInput(&second.Owner()));  // a source, while closing: force closed
        ToolTips().Show("Second", &second, Engine::Color(1), false, false);
        Step(20);
        Wait(0.4);
        EXPECT_TRUE(ToolTips().IsShowing) << scale;
        EXPECT_FALSE(ToolTips().PermitInput(nullptr)) << scale;  // an ordinary tap still closes it
        Wait(0.4);
        EXPECT_FALSE(ToolTips().IsShowing) << scale;
        Engine::Time().Scale = 1;
    }
}

TEST_F(ToolTipsTest, ASecondShowWhileOpeningIsIgnored) {
    Engine::RectTransform& target = Target("Center");
    ToolTips().Show("First", &target, Engine::Color(1), false, false);
    ToolTips().Show("Second", &target, Engine::Color(1), false, false);
    Wait(0.4);
    EXPECT_EQ(Engine::Scenes().FindObject("Message")->GetComponent<Engine::Text>()->GetText(), "First");
}

}  // namespace
}  // namespace Studio::Presentation
