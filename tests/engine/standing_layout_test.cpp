#include "engine/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace {

class StandingLayout : public Testing::GameFixture {};

// A square picture in frames of three shapes: it stands on the bottom edge in the middle, never narrower than the
// frame, and on a tall frame grows to the share of its height that was asked, unless that would make it wider than
// the bound on its width.
TEST_F(StandingLayout, APictureFillsTheWidthStandsOnTheFootAndGrowsOnATallFrame) {
    struct Case {
        float Width, Height;
        Engine::Rect Expected;  // from the frame's bottom left
        float WidestShare = 0;
    };
    for (const Case& each : {
             Case{600, 500, {{0, 0}, {600, 600}}},            // wide: as wide as the frame, its top cut
             Case{600, 600, {{0, 0}, {600, 600}}},            // square: the frame exactly
             Case{600, 1000, {{-100, 0}, {800, 800}}},        // tall: 0.8 of the height, the sides cut alike
             Case{400, 1000, {{-200, 0}, {800, 800}}},        // taller still
             Case{400, 1000, {{-100, 0}, {600, 600}}, 1.5f},  // bounded: one and a half times the frame's width
             Case{600, 1000, {{-100, 0}, {800, 800}}, 1.5f},  // a bound that the height's share stays within
             Case{600, 500, {{0, 0}, {600, 600}}, 0.5f},      // never narrower than the frame
         }) {
        SCOPED_TRACE(testing::Message() << each.Width << " x " << each.Height);
        Engine::SceneObject& frame = Build(
            "Rect: {Anchor: BottomLeft, Size: [" + std::to_string(each.Width) + ", " + std::to_string(each.Height) +
            "]}\nStanding: {HeightShare: 0.8, WidestShare: " + std::to_string(each.WidestShare) +
            "}\nChildren: {Picture: {Rect: {Size: 300}}, Hidden: {Rect: {Size: 300}, "
            "Active: false}}");
        Step(2);
        const Engine::Rect outer = Engine::RectTransform::Of(frame).ScreenRect();
        const Engine::Rect inner = Engine::RectTransform::Of(*frame.FindChild("Picture")).ScreenRect();
        EXPECT_NEAR(inner.Min.x - outer.Min.x, each.Expected.Min.x, 0.01f);
        EXPECT_NEAR(inner.Min.y - outer.Min.y, each.Expected.Min.y, 0.01f);
        EXPECT_NEAR(inner.Size.x, each.Expected.Size.x, 0.01f);
        EXPECT_NEAR(inner.Size.y, each.Expected.Size.y, 0.01f);
    }
}

// The frame's later change of shape, as a window's resize makes, places the picture again.
TEST_F(StandingLayout, AFrameThatChangesShapePlacesItsPictureAgain) {
    Engine::SceneObject& frame = Build(
        "Rect: {Anchor: BottomLeft, Size: [600, 600]}\nStanding: {HeightShare: 1}\nChildren: {Picture: {Rect: "
        "{Size: [300, 150]}}}");
    Step(2);
    Engine::RectTransform::Of(frame).SetSize({600, 900});
    Step(2);
    const Engine::Rect inner = Engine::RectTransform::Of(*frame.FindChild("Picture")).ScreenRect();
    EXPECT_NEAR(inner.Size.x, 1800, 0.01f);
    EXPECT_NEAR(inner.Size.y, 900, 0.01f);
}

}  // namespace
