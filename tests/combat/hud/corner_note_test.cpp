// The note under the battle's corner buttons is read at every screen shape: on a 4:3 screen, where the interface is
// scaled down the most, its words are set no smaller than at 16:9 and 21:9 to the eye, and the note grows to hold them,
// never down over the attack's disc under it. The words under auto-play's button are read there too, whole.
#include <fmt/format.h>

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/panels/lasting_note.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using namespace Korvex::Combat;

/// Words smaller than this, in pixels on the screen, are hard to read: a speaker's lines are set at it on a 4:3 screen.
constexpr float Readable = 18;

struct Shape {
    Engine::Vec2i Size;
    const char* Language;
};

class CornerNote : public Testing::HubFixture, public testing::WithParamInterface<Shape> {
protected:
    CornerNote() { Options.Application.Size = GetParam().Size; }
};

TEST_P(CornerNote, ItsWordsAreSetLargeEnoughToReadAndFitItsPlate) {
    if (std::string(GetParam().Language) != "English") Play(std::string("language ") + GetParam().Language);
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    LastingNote& note = *Engine::Ref(hud.GetComponent<CombatUIInputSystem>()->AutoPlayNote);
    const Engine::Vec2 screen(App().ScreenSize());
    // A short note, the longest, and the short one again, which gives back the room that the long one took.
    std::vector<Engine::Vec2> sizes;
    for (const char* key : {"HUD_PAUSE_HINT", "INFO_AUTOPLAY_ON", "HUD_PAUSE_HINT"}) {
        SCOPED_TRACE(key);
        note.Show(Studio::Presentation::Localised(key));
        Step(3);
        const Engine::Text& words = *note.Text;
        const float scale = note.Owner().GetComponentInParent<Engine::Canvas>()->ScaleFactor();
        EXPECT_GE(words.Layout().FontSize * scale, Readable - 0.01f) << "set too small to read";
        EXPECT_FALSE(words.Layout().Overflows) << "the words run out of the note";
        const Engine::Rect plate = Engine::RectTransform::Of(note.Owner()).ScreenRect();
        const Engine::Rect lines = Engine::RectTransform::Of(words.Owner()).ScreenRect();
        EXPECT_TRUE(Testing::Within(lines, plate)) << Testing::Show(lines) << " beyond " << Testing::Show(plate);
        EXPECT_TRUE(Testing::Within(plate, {{0, 0}, screen})) << "off the screen: " << Testing::Show(plate);
        for (const char* control : {"SafeArea/Parts/Attack/Slot/Card/Look/Card", "SafeArea/Parts/Ability"}) {
            const Engine::Rect under = Testing::ScreenRectOf(*hud.FindChild(control));
            EXPECT_FALSE(Testing::Overlap(plate, under))
                << Testing::Show(plate) << " over " << control << " at " << Testing::Show(under);
        }
        sizes.push_back(plate.Size);
        note.Hide();
        Step(30);
    }
    EXPECT_NEAR(sizes[2].y, sizes[0].y, 0.5f) << "a short note after a long one keeps the long one's height";
    EXPECT_NEAR(sizes[2].x, sizes[0].x, 0.5f) << "a short note after a long one keeps the long one's width";
}

class CornerLabels : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    CornerLabels() { Options.Application.Size = GetParam(); }
};

// The words under auto-play's button, its name and, while it runs, how to stop it, in every language: whole in their
// box, drawn no smaller than a caption is read at on the screen, and clear of the turn strip, the pause button and the
// note under them, which speaks as auto-play is switched on.
TEST_P(CornerLabels, AutoPlaysWordsFitAndReadInEveryLanguage) {
    // In pixels on the screen: the least that a caption is read at.
    constexpr float captionPixels = 13;
    const Engine::Rect screen{{0, 0}, Engine::Vec2(App().ScreenSize())};
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(std::string("language ") + language);
        auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
        Engine::SceneObject& button = *hud.FindChild("SafeArea/Parts/Corner/AutoPlay");
        button.FindChild("On")->SetActive(true);
        LastingNote& note = *Engine::Ref(hud.GetComponent<CombatUIInputSystem>()->AutoPlayNote);
        note.Show(Studio::Presentation::Localised("INFO_AUTOPLAY_ON"));
        Step(3);
        Engine::RectTransform::FlushLayouts();
        const float scale = button.GetComponentInParent<Engine::Canvas>()->ScaleFactor();
        for (const char* label : {"Off/Label", "On/Label"}) {
            SCOPED_TRACE(label);
            const Engine::Text& words = *button.FindChild(label)->GetComponent<Engine::Text>();
            const Engine::Rect place = Testing::ScreenRectOf(words.Owner());
            EXPECT_GE(words.Layout().FontSize * scale, captionPixels - 0.01f) << "shrunk below a caption's size";
            EXPECT_FALSE(words.Layout().Overflows) << "\"" << words.PlainText() << "\" runs out of its box";
            EXPECT_TRUE(Testing::Within(place, screen)) << Testing::Show(place);
            for (const char* other : {"SafeArea/Parts/TurnOrder/Row", "SafeArea/Parts/Corner/Pause",
                                      "SafeArea/Parts/CornerNote/Look/Plate"})
                EXPECT_FALSE(Testing::Overlap(place, Testing::ScreenRectOf(*hud.FindChild(other))))
                    << "over " << other << ": " << Testing::Show(place);
        }
        hud.Destroy();
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CornerLabels,
                         testing::Values(Engine::Vec2i(1280, 720), Engine::Vec2i(1024, 768), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

INSTANTIATE_TEST_SUITE_P(Shapes, CornerNote,
                         testing::Values(Shape{{1024, 768}, "English"}, Shape{{1024, 768}, "German"},
                                         Shape{{1024, 768}, "Spanish"}, Shape{{1280, 720}, "English"},
                                         Shape{{1280, 720}, "German"}, Shape{{1280, 720}, "Spanish"},
                                         Shape{{2520, 1080}, "English"}, Shape{{2520, 1080}, "German"},
                                         Shape{{2520, 1080}, "Spanish"}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return fmt::format("{}x{}{}", info.param.Size.x, info.param.Size.y, info.param.Language);
                         });

}  // namespace
