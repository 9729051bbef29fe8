#include "engine/base/text.h"
#include "engine/render/drawing.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/typesetting/font.h"
#include "support/interface_screen_fixture.h"

namespace Engine {
namespace {

/// White letters on a black screen.
class SmallTextTest : public Testing::InterfaceScreenFixture {
protected:
    SmallTextTest() : InterfaceScreenFixture({64, 48}) {}

    /// The runs of ink met going down the middle column of one letter shown at that many pixels to the em, and
    /// whether every row between two runs is clearly dark.
    std::pair<int, bool> InkRuns(const std::string& letter, float pixels) {
        const float size = pixels / Canvas_->GetComponent<Canvas>()->ScaleFactor();
        auto& text = *Build(fmt::format("{{Rect: {{}}, Text: {{Text: '{}', Size: {}, Color: '#ffffff', Align: "
                                        "Center, Wrap: false, ShadowColor: '#00000000'}}}}",
                                        letter, size),
                            Canvas_)
                          .GetComponent<Text>();
        Step(1);
        const Bitmap screen = Screen();
        text.Owner().Destroy();
        Vec2i low(screen.Size), high(-1);
        for (int y = 0; y < screen.Size.y; ++y) {
            for (int x = 0; x < screen.Size.x; ++x) {
                if (screen.At(x, y).r < 60) continue;
                low = glm::min(low, Vec2i(x, y));
                high = glm::max(high, Vec2i(x, y));
            }
        }
        const int middle = (low.x + high.x) / 2;
        int runs = 0;
        bool inInk = false, darkGaps = true;
        int faintest = 255;
        for (int y = high.y; y >= low.y; --y) {
            const int value = screen.At(middle, y).r;
            if (value >= 150 && !inInk) {
                if (runs > 0 && faintest > 90) darkGaps = false;
                ++runs;
                faintest = 255;
            }
            if (value >= 150) inInk = true;
            if (value < 150) {
                inInk = false;
                faintest = std::min(faintest, value);
            }
        }
        return {runs, darkGaps};
    }
};

// Drawn from the distance field at the size of a caption on a 4:3 screen, the bar of an "e" blurs over two rows and
// the letter reads as a "c". Hinted, the bar keeps to a row of its own, between a clear eye and a clear bowl.
TEST_F(SmallTextTest, ASmallETellsItsBarFromItsEyeAndIsNoC) {
    for (const float size : {11.0f, 12.0f, 13.0f, 15.0f}) {
        const auto [eRuns, eClear] = InkRuns("e", size);
        EXPECT_EQ(eRuns, 3) << "an e at " << size << " pixels";
        EXPECT_TRUE(eClear) << "an e at " << size << " pixels";
        EXPECT_EQ(InkRuns("c", size).first, 2) << "a c at " << size << " pixels";
    }
}

/// A row of short words, white on black, long enough for the pens to fall on every part of a pixel.
class SmallWordGapsTest : public Testing::InterfaceScreenFixture {
protected:
    SmallWordGapsTest() : InterfaceScreenFixture({240, 24}) {}
};

// Small letters are drawn pixel on pixel, but each where its pen falls: with every pen rounded to a whole pixel, one
// gap between words comes out a pixel narrower than the next, and at the size of a caption that is a quarter of it.
// Here each "l" of "l l l ..." must stand its advance and a space's after the one before it, to within a third of a
// pixel, as the ink of its stroke shows.
TEST_F(SmallWordGapsTest, EveryGapBetweenSmallWordsIsAsWideAsTheLayoutSetsIt) {
    const auto font = Font::Default();
    ASSERT_TRUE(font);
    for (const float pixels : {11.0f, 12.0f, 13.0f, 16.0f}) {
        const float size = pixels / Canvas_->GetComponent<Canvas>()->ScaleFactor();
        auto& text = *Build(fmt::format("{{Rect: {{}}, Text: {{Text: 'l l l l l l l l l l l l l l l l l l', Size: {}, "
                                        "Color: '#ffffff', Align: Left, Wrap: false, ShadowColor: '#00000000'}}}}",
                                        size),
                            Canvas_)
                          .GetComponent<Text>();
        Step(1);
        const Bitmap screen = Screen();
        text.Owner().Destroy();
        Step(1);
        // The middle of each stroke, from the ink in its columns.
        std::vector<float> strokes;
        float ink = 0, weighted = 0;
        for (int x = 0; x <= screen.Size.x; ++x) {
            float column = 0;
            for (int y = 0; x < screen.Size.x && y < screen.Size.y; ++y) column += screen.At(x, y).r;
            if (column > 0) {
                ink += column;
                weighted += column * static_cast<float>(x);
            } else if (ink > 0) {
                strokes.push_back(weighted / ink);
                ink = weighted = 0;
            }
        }
        ASSERT_GE(strokes.size(), 12u) << pixels << " pixels";
        const float step = (font->Advance(U'l') + font->Advance(U' ')) * pixels;
        for (size_t index = 1; index + 1 < strokes.size(); ++index)
            EXPECT_NEAR(strokes[index] - strokes[index - 1], step, 0.34f)
                << "gap " << index << " at " << pixels << " pixels";
    }
}

}  // namespace
}  // namespace Engine
