/*
 * Checks that an image is drawn with the plain shader only where that gives the right picture.
 * Each case builds a parent, perhaps with a mask, and an image inside it, paints the widgets to
 * see which kind of batch comes out, and then reads pixels of the real screen, so the choice and
 * its result are tested together.
 */
#include "engine/base/text.h"
#include "engine/render/drawing.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/widget_tree.h"
#include "support/interface_screen_fixture.h"

namespace Engine {
namespace {

/// A red image on a black screen, inside a mask or not.
using InterfaceShadingTest = Testing::InterfaceScreenFixture;

TEST_F(InterfaceShadingTest, AnImageTakesThePlainShaderOnlyWhereNoEdgeFieldOrGreyReachesIt) {
    // On this screen the canvas's units are a thirtieth of a pixel, so 300 units are 10 pixels.
    struct Case {
        const char* What;
        // Spliced into the braces of the parent's Rect, so the text closes Rect itself and opens
        // Mask, whose brace the format string closes. Null means a parent without a mask.
        const char* Mask;
        // Follows "AnchorMin: " in the format string, so it starts with a bare value and then
        // names AnchorMax.
        const char* ImageAnchors;
        float Saturation;
        bool Plain;
        std::vector<std::pair<Vec2i, Pixel>> Pixels;
        /// Where the clip's edge fades the image to less than half.
        std::vector<Vec2i> Faded = {};
    };
    // With a saturation of 0 the three channels are equal; 76 is about 0.3 of red's 255.
    const Pixel grey(76, 76, 76, 255);
    // In the first soft case the fade takes the outer 10 pixels of the screen while the image
    // begins at pixel 16, so the fade never reaches it and the plain shader will do. In the next
    // the image fills the mask and is faded at its edges. The rounded corner of 10 pixels cuts off
    // (0, 0) but leaves the middle of the bottom edge.
    const std::vector<Case> cases = {
        {"no mask", nullptr, "[0, 0], AnchorMax: [1, 1]", 1, true, {{{32, 32}, Red}, {{0, 0}, Red}}},
        {"a mask over the left half",
         "AnchorMin: [0, 0], AnchorMax: [0.5, 1]}, Mask: {",
         "[0, 0], AnchorMax: [2, 1]",
         1,
         false,
         {{{16, 32}, Red}, {{48, 32}, Black}}},
        {"a soft mask far from the image",
         "AnchorMin: [0, 0], AnchorMax: [1, 1]}, Mask: {Softness: [300, 300]",
         "[0.25, 0.25], AnchorMax: [0.75, 0.75]",
         1,
         true,
         {{{32, 32}, Red}, {{17, 17}, Red}, {{8, 8}, Black}}},
        {"a soft mask at the image's edge",
         "AnchorMin: [0, 0], AnchorMax: [1, 1]}, Mask: {Softness: [300, 300]",
         "[0, 0], AnchorMax: [1, 1]",
         1,
         false,
         {{{32, 32}, Red}},
         {{0, 32}, {63, 32}, {32, 0}}},
        {"a rounded mask at the image's edge",
         "AnchorMin: [0, 0], AnchorMax: [1, 1]}, Mask: {Radius: 300",
         "[0, 0], AnchorMax: [1, 1]",
         1,
         false,
         {{{32, 32}, Red}, {{0, 0}, Black}, {{32, 0}, Red}}},
        {"a greyed image", nullptr, "[0, 0], AnchorMax: [1, 1]", 0, false, {{{32, 32}, grey}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        SceneObject& parent =
            test.Mask ? Build(fmt::format("{{Rect: {{{}}}}}", test.Mask), Canvas_) : Build("Rect: {}", Canvas_);
        Build(fmt::format(
                  "{{Rect: {{AnchorMin: {}}}, Image: {{Color: '#ff0000', Saturation: {}, RaycastTarget: false}}}}",
                  test.ImageAnchors, test.Saturation),
              &parent);
        Step(1);
        Painter painter;
        for (const ShownWidget& shown : CollectWidgets()) painter.Paint(*shown.Source, shown.State);
        // The parent paints nothing itself, so the one batch is the image's.
        ASSERT_EQ(painter.Batches.size(), 1u);
        EXPECT_EQ(painter.Batches[0].IsPlain(), test.Plain);

        const Bitmap screen = Screen();
        for (const auto& [place, pixel] : test.Pixels)
            EXPECT_EQ(screen.At(place.x, place.y), pixel) << place.x << ", " << place.y;
        for (const Vec2i& place : test.Faded)
            EXPECT_LT(screen.At(place.x, place.y).r, 128) << place.x << ", " << place.y;
        // The next case needs an empty canvas, or this image would be painted with it.
        parent.Destroy();
        Step(1);
    }
}

}  // namespace
}  // namespace Engine
