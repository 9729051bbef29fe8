// The prologue as a new player sees it without a tap: each caption stays on the screen, in full, long enough to be
// read in every language at an easy pace, and stands where its shot shows no figure behind it.
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "app/game.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"

namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Language;

/// A slow reader's pace, in letters a second.
constexpr double ReadingPace = 15.0;

class Prologue : public Testing::GameFixture {
protected:
    Prologue() { Options.FirstScene = Korvex::GameOptions().FirstScene; }
};

int Letters(const std::string& text) {
    return static_cast<int>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

TEST_F(Prologue, EachCaptionStandsInFullLongEnoughToBeReadInEveryLanguage) {
    Testing::AnswerTheFirstPrompts(*this);
    const std::map<std::string, std::string> captions = {{"Fog", "TUTORIAL_PROLOGUE_FOG"},
                                                         {"Walls", "TUTORIAL_PROLOGUE_WALLS"},
                                                         {"Company", "TUTORIAL_PROLOGUE_COMPANY"}};
    std::map<std::string, double> shownInFull;
    StepUntil(
        "the prologue to end",
        [&] {
            const Engine::SceneObject* story = Engine::Scenes().FindObject("TutorialDirector/Story");
            if (!story || !story->ActiveInHierarchy()) return !shownInFull.empty();
            for (const auto& [plate, key] : captions) {
                const Engine::SceneObject* shown = story->FindChild(plate);
                const auto* group = shown ? shown->GetComponent<Engine::CanvasGroup>() : nullptr;
                if (group && group->Alpha >= 0.999f) shownInFull[plate] += FrameSeconds;
            }
            return false;
        },
        60);

    auto* texts = CoreManager::Loc();
    ASSERT_TRUE(texts);
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (const auto& [plate, key] : captions) {
            const std::string caption = texts->Localise(key).value_or("");
            ASSERT_FALSE(caption.empty()) << key;
            EXPECT_GE(shownInFull[plate], Letters(caption) / ReadingPace)
                << plate << " stands in full for " << shownInFull[plate] << " s, too short to read in "
                << Engine::EnumName(language) << ": " << caption;
        }
    }
    texts->SetLanguage(Language::English);
}

/// The prologue on a screen of each shape, in each language.
class PrologueOnEveryScreen : public Prologue, public testing::WithParamInterface<Testing::ShapeAndLanguage> {
protected:
    PrologueOnEveryScreen() { Options.Application.Size = GetParam().Size; }
};

/// The colour that the shot's painting shows at `point` of the screen, as its camera sees it; none off the painting.
std::optional<Engine::Pixel> PaintedAt(const Engine::SceneObject& shot, Engine::Vec2 point) {
    const Engine::SceneObject* lens = shot.FindChild("Camera");
    const Engine::SceneObject* painting = shot.FindChild("Painting");
    const auto* cam = lens ? lens->GetComponent<Engine::Camera>() : nullptr;
    const auto* drawn = painting ? painting->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (!cam || !drawn || !drawn->Sprite || !drawn->Size) return std::nullopt;
    const Engine::Ray ray = cam->ScreenPointToRay(point);
    if (std::abs(ray.Direction.z) < 1e-6f) return std::nullopt;
    const Engine::Vec3 hit = ray.At((painting->Position().z - ray.Origin.z) / ray.Direction.z);
    const Engine::Vec2 local = Engine::Vec2(hit - painting->Position()) / Engine::Vec2(painting->WorldScale());
    const Engine::Vec2 share = local / *drawn->Size + 0.5f;
    if (share.x < 0 || share.y < 0 || share.x >= 1 || share.y >= 1) return std::nullopt;
    const Engine::Bitmap& picture = drawn->Sprite->Picture();
    const Engine::Vec2i texel(share * Engine::Vec2(picture.Size));
    return picture.At(texel.x, texel.y);
}

// Each caption stands where its shot paints only sky, which is the same colour all along a line across the picture:
// a figure or a building behind the words would break that line. Looked at while each caption shows in full, as the
// camera drifts, on every shape of screen and in every language, whose words take more lines or fewer.
TEST_P(PrologueOnEveryScreen, EachCaptionStandsWhereItsShotShowsNoFigure) {
    Testing::AnswerTheFirstPrompts(*this, GetParam().Language);
    // How far the colours of one line of sky may differ, of 255: the painting's fine grain, not a shape.
    constexpr int Grain = 12;
    std::map<std::string, int> looked;
    int frame = 0;
    StepUntil(
        "the prologue to end",
        [&] {
            const Engine::SceneObject* story = Engine::Scenes().FindObject("TutorialDirector/Story");
            if (!story || !story->ActiveInHierarchy()) return !looked.empty();
            if (++frame % 15 != 0) return false;
            for (const char* plate : {"Fog", "Walls", "Company"}) {
                const Engine::SceneObject* shown = story->FindChild(plate);
                const auto* group = shown ? shown->GetComponent<Engine::CanvasGroup>() : nullptr;
                const Engine::SceneObject* caption = shown ? shown->FindChild("Caption") : nullptr;
                const Engine::SceneObject* shot =
                    Engine::Scenes().FindObject(fmt::format("TutorialDirector/Shots/{}", plate));
                if (!group || group->Alpha < 0.999f || !caption || !shot || !shot->ActiveInHierarchy()) continue;
                ++looked[plate];
                for (const Engine::Rect& line : Studio::Dialogue::TargetLabels(*caption, nullptr)) {
                    constexpr int Across = 24, Up = 3;
                    for (int row = 0; row < Up; ++row) {
                        std::optional<Engine::Pixel> low, high;
                        for (int column = 0; column < Across; ++column) {
                            const Engine::Vec2 at =
                                line.Min + line.Size * Engine::Vec2((column + 0.5f) / Across, (row + 0.5f) / Up);
                            const auto painted = PaintedAt(*shot, at);
                            if (!painted) continue;
                            low = low ? glm::min(*low, *painted) : *painted;
                            high = high ? glm::max(*high, *painted) : *painted;
                        }
                        if (!low) continue;
                        const glm::ivec4 spread = glm::ivec4(*high) - glm::ivec4(*low);
                        const int most = std::max({spread.r, spread.g, spread.b});
                        EXPECT_LE(most, Grain) << plate << "'s caption at " << Testing::Show(line)
                                               << " stands over a shape of its shot, the colours behind one line of it "
                                               << "spreading by " << most;
                        if (HasFailure()) return true;
                    }
                }
            }
            return false;
        },
        60);
    for (const char* plate : {"Fog", "Walls", "Company"}) EXPECT_GT(looked[plate], 0) << plate << " was never seen";
}

// The company walks home whole: the frame's edges cut none of the three, who stand on the dark ground at its foot,
// however the camera drifts and whatever the shape of the screen. Their ink is the one flat colour that the painting
// gives the figures, and it shows nowhere along the frame's bottom and sides.
TEST_P(PrologueOnEveryScreen, TheCompanyStandsWholeInItsFrame) {
    Testing::AnswerTheFirstPrompts(*this, GetParam().Language);
    const Engine::Pixel ink{0x0f, 0x0b, 0x14, 0xff};
    // Closer than the dark ground that the figures stand on, which differs from their ink by 3 to 5 of 255.
    constexpr int Near = 2;
    const Engine::Vec2 screen(App().ScreenSize());
    int looked = 0, frame = 0;
    StepUntil(
        "the prologue to end",
        [&] {
            const Engine::SceneObject* story = Engine::Scenes().FindObject("TutorialDirector/Story");
            if (!story || !story->ActiveInHierarchy()) return looked > 0;
            if (++frame % 15 != 0) return false;
            const Engine::SceneObject* plate = story->FindChild("Company");
            const auto* group = plate ? plate->GetComponent<Engine::CanvasGroup>() : nullptr;
            const Engine::SceneObject* shot = Engine::Scenes().FindObject("TutorialDirector/Shots/Company");
            if (!group || group->Alpha < 0.999f || !shot || !shot->ActiveInHierarchy()) return false;
            ++looked;
            // Each edge is walked along in steps of two pixels. The rim where two flat colours of the painting meet
            // takes in-between shades for a pixel or two, the ink's among them; a figure shows it over a stretch.
            constexpr float Step = 2.0f;
            constexpr int Stretch = 4;
            const auto cut = [&](Engine::Vec2 from, Engine::Vec2 along, float length) -> std::optional<Engine::Vec2> {
                int run = 0;
                for (float walked = 0.5f; walked < length; walked += Step) {
                    const Engine::Vec2 at = from + along * walked;
                    const std::optional<Engine::Pixel> painted = PaintedAt(*shot, at);
                    const glm::ivec4 apart =
                        painted ? glm::abs(glm::ivec4(*painted) - glm::ivec4(ink)) : glm::ivec4(255);
                    run = std::max({apart.r, apart.g, apart.b}) <= Near ? run + 1 : 0;
                    if (run >= Stretch) return at;
                }
                return std::nullopt;
            };
            for (const auto& [from, along, length] :
                 {std::tuple{Engine::Vec2(0.5f, 0.5f), Engine::Vec2(1, 0), screen.x},
                  std::tuple{Engine::Vec2(0.5f, 0.5f), Engine::Vec2(0, 1), screen.y},
                  std::tuple{Engine::Vec2(screen.x - 0.5f, 0.5f), Engine::Vec2(0, 1), screen.y}}) {
                if (const std::optional<Engine::Vec2> at = cut(from, along, length)) {
                    ADD_FAILURE() << "the frame's edge cuts a figure at " << at->x << ", " << at->y << " of "
                                  << screen.x << "x" << screen.y;
                    return true;
                }
            }
            return false;
        },
        60);
    EXPECT_GT(looked, 0) << "the company was never seen";
}

// From the first shot on, the prologue says that a tap skips it: while each caption stands in full, the words show in
// the player's language at their own size, wholly on the screen and clear of the caption.
TEST_P(PrologueOnEveryScreen, EveryShotSaysThatATapSkipsIt) {
    Testing::AnswerTheFirstPrompts(*this, GetParam().Language);
    const std::string expected = Studio::Presentation::Localised("TUTORIAL_PROLOGUE_TAP");
    const Engine::Rect screen{{0, 0}, Engine::Vec2(App().ScreenSize())};
    std::map<std::string, int> looked;
    StepUntil(
        "the prologue to end",
        [&] {
            const Engine::SceneObject* story = Engine::Scenes().FindObject("TutorialDirector/Story");
            if (!story || !story->ActiveInHierarchy()) return !looked.empty();
            for (const char* plate : {"Fog", "Walls", "Company"}) {
                const Engine::SceneObject* shown = story->FindChild(plate);
                const auto* group = shown ? shown->GetComponent<Engine::CanvasGroup>() : nullptr;
                const Engine::SceneObject* caption = shown ? shown->FindChild("Caption") : nullptr;
                if (!group || group->Alpha < 0.999f || !caption || looked[plate]++ > 0) continue;
                const Engine::SceneObject* hint = story->FindChild("SkipHint");
                const auto* words = hint ? hint->GetComponent<Engine::Text>() : nullptr;
                EXPECT_TRUE(words && hint->ActiveInHierarchy()) << plate << ": nothing says that a tap skips";
                if (!words || !hint->ActiveInHierarchy()) return true;
                EXPECT_EQ(words->PlainText(), expected) << plate;
                EXPECT_EQ(words->Layout().FontSize, words->FontSize()) << plate << ": " << expected << " is set small";
                for (const Engine::Rect& line : Studio::Dialogue::TargetLabels(*hint, nullptr)) {
                    EXPECT_TRUE(Testing::Within(line, screen)) << plate << ": the words run off the screen";
                    for (const Engine::Rect& told : Studio::Dialogue::TargetLabels(*caption, nullptr))
                        EXPECT_FALSE(Testing::Overlap(line, told)) << plate << ": the words stand on the caption";
                }
            }
            return false;
        },
        60);
    for (const char* plate : {"Fog", "Walls", "Company"}) EXPECT_GT(looked[plate], 0) << plate << " was never seen";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrologueOnEveryScreen, testing::ValuesIn(Testing::InEveryLanguage()),
                         Testing::ShapeAndLanguageName);

}  // namespace
