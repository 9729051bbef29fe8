/*
 * Checks the small helpers that place or hide parts of a layout: the drag lock, the transform that
 * depends on the screen's shape, the hider and the header that follows a marker. Each test builds
 * a scene from text, moves something by hand and reads the positions or the alpha back. Some
 * helpers act on the next frame and others at once, so where a test calls Step is part of what it
 * checks.
 */
#include "core/core_utilities.h"
#include "engine/ui/canvas_group.h"
#include "presentation/ui/layout/display_components.h"
#include "presentation/ui/scrolling/scroll_helpers.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Presentation;

class LayoutHelpers : public Testing::GameFixture {
protected:
    /// A view 400 high over content of `height`.
    Engine::RectTransform& Scroller(float height) {
        Engine::SceneObject& view = Build(
            "Rect: {Anchor: BottomLeft, Size: [300, 400]}\nScrollRect: {Content: Content, Movement: Elastic}\n"
            "ScrollRectContentDragLocker: {}\nChildren: {Content: {Rect: {Anchor: StretchTop, Size: [0, " +
            std::to_string(height) + "]}}}");
        Step(2);
        // Replaced on each call, so Locker belongs to the scroller built last.
        Locker = view.GetComponent<ScrollRectContentDragLocker>();
        return *view.FindChild("Content")->GetComponent<Engine::RectTransform>();
    }

    ScrollRectContentDragLocker* Locker = nullptr;
};

TEST_F(LayoutHelpers, ADragLockHoldsShortContentStillAndLongContentNearItsEnds) {
    // Content 200 high fits in the 400 high view, so there is nothing to scroll and the elastic
    // movement gives way to the clamped one.
    Scroller(200);
    EXPECT_EQ(Locker->ScrollRect->Movement, Engine::MovementType::Clamped);

    Engine::RectTransform& content = Scroller(1000);
    EXPECT_EQ(Locker->ScrollRect->Movement, Engine::MovementType::Elastic);
    // Pulled 100 past the top it stays 25 past it; past the bottom likewise.
    content.SetAnchoredPosition({0, -100});
    Step();
    EXPECT_EQ(content.AnchoredPosition().y, -25);
    // The scroll ends at 1000 - 400 = 600, so 800 is 200 too far and comes back to 600 + 25 = 625.
    content.SetAnchoredPosition({0, 800});
    Step();
    EXPECT_EQ(content.AnchoredPosition().y, 625);
}

// Between two stops the position is blended, so halfway from 0 to 10 gives 5. A screen below the
// lowest stop is left where it was, at 0, whether there is one stop or two.
TEST_F(LayoutHelpers, AnAspectTransformBlendsBetweenItsStops) {
    // The test screen's shape.
    const float ratio = Studio::Core::CoreUtilities::GetAspectRatio();
    // The position is read straight after Build, without a Step, so the stops have to be applied
    // as the object comes up.
    const auto placed = [&](const std::string& stops) {
        return Build("AspectRatioDependentTransform: {Stops: [" + stops + "]}").LocalPosition().x;
    };
    // std::to_string writes six decimals, so the stop may differ from the ratio by a tiny amount.
    const std::string exact = std::to_string(ratio);
    EXPECT_EQ(placed("{AspectRatio: " + exact + ", LocalPosition: [5, 0, 0]}"), 5);
    EXPECT_EQ(placed("{AspectRatio: " + std::to_string(ratio + 0.1f) + ", LocalPosition: [5, 0, 0]}"), 0);
    EXPECT_NEAR(placed("{AspectRatio: " + std::to_string(ratio - 0.5f) + ", LocalPosition: [0, 0, 0]}, {AspectRatio: " +
                       std::to_string(ratio + 0.5f) + ", LocalPosition: [10, 0, 0]}"),
                5, 1e-3);
    EXPECT_EQ(placed("{AspectRatio: " + std::to_string(ratio + 0.5f) + ", LocalPosition: [10, 0, 0]}, {AspectRatio: " +
                     std::to_string(ratio + 1) + ", LocalPosition: [20, 0, 0]}"),
              0);
}

// The group is hidden as soon as the hider is enabled and shown again one frame later. Turning the
// object off and on has to repeat this, not just the first time.
TEST_F(LayoutHelpers, AHiderShowsItsGroupAgainAfterAnUpdate) {
    Engine::SceneObject& object = Build("Rect: {}\nCanvasGroup: {}\nLayoutRebuildHider: {CanvasGroup: .}");
    auto& group = *object.GetComponent<Engine::CanvasGroup>();
    EXPECT_EQ(group.Alpha, 0);
    Step();
    EXPECT_EQ(group.Alpha, 1);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(group.Alpha, 0);
    Step();
    EXPECT_EQ(group.Alpha, 1);
}

// The header takes the marker's place as seen in the view, with y kept between -350 and -20.
// Heights are negative below the top, so the upper bound is the larger number.
TEST_F(LayoutHelpers, AnAnchoredHeaderFollowsItsMarkerBetweenTwoHeights) {
    Engine::SceneObject& view = Build(R"(
        Rect: {Anchor: BottomLeft, Size: [300, 400]}
        AnchoredScrollRect: {Content: Content}
        Children:
          Content:
            Rect: {Anchor: StretchTop, Size: [0, 2000]}
            Children:
              Marker:
                Rect: {Anchor: TopLeft, Size: [120, 50]}
                AnchoredScrollRectAnchor:
                  ParentScrollRect: ../..
                  AnchoredObjectTransform: ../../Header
                  UpperConstrainedAnchoredPosition: [0, -20, 0]
                  LowerConstrainedAnchoredPosition: [0, -350, 0]
          Header: {Active: false, Rect: {Anchor: TopLeft, Size: [100, 40]}}
    )");
    Step(2);
    auto& content = *view.FindChild("Content")->GetComponent<Engine::RectTransform>();
    auto& anchor = *content.Owner().FindChild("Marker")->GetComponent<AnchoredScrollRectAnchor>();
    auto& header = *view.FindChild("Header")->GetComponent<Engine::RectTransform>();
    auto& marker = Engine::RectTransform::Of(anchor.Owner());
    EXPECT_TRUE(header.Owner().ActiveSelf());  // the enabled anchor shows what it carries
    marker.SetAnchoredPosition({10, -300});
    const auto headerAt = [&](float scrolled) {
        content.SetAnchoredPosition({0, scrolled});
        // Moves the header at once, so the result can be read without waiting for a frame.
        anchor.ForcePositionalUpdate();
        return header.AnchoredPosition();
    };
    // Unscrolled, the header stands exactly on the marker. Scrolled by 1000 the marker is at -300
    // + 1000 = 700, held at -20; by -500 it is at -800, held at -350. The x of 10 shows that the
    // bounds limit only the height.
    EXPECT_EQ(headerAt(0), Engine::Vec2(10, -300));
    EXPECT_EQ(headerAt(1000).y, -20);  // scrolled far above the viewport: held at the upper bound
    EXPECT_EQ(headerAt(-500).y, -350);
    // The header was built as 100 by 40 and has taken the marker's 120 by 50.
    EXPECT_EQ(header.SizeDelta(), marker.SizeDelta());
}

}  // namespace
