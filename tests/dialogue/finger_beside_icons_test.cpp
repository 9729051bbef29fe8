// The guide's finger rests beside the button that it points at, and not on the picture that says what the button is:
// the envelope of the letters, the barracks' shield on the town's bar. A hand over the icon hides what it shows.
#include "dialogue/game_dialogue_fixture.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "support/drawn_hand.h"
#include "support/screen_boxes.h"

namespace {

class FingerBesideIcons : public Testing::ReadingDialogueFixture {};

TEST_P(FingerBesideIcons, TheRestingHandLeavesTheIconOfWhatItPointsAtInSight) {
    struct Case {
        const char* What;
        std::string Way;
        /// Whether the button stands among others in a row, as on the town's bar.
        bool InARow;
    };
    ChooseTheLanguage();
    for (const auto& [what, way, inARow] : std::initializer_list<Case>{
             {"the envelope", Testing::StartInTheTown("default") + "read line within 10\nread line within 10\n", false},
             {"the barracks on the bar", Testing::StartInTheTown("guide_at_barracks"), true},
         }) {
        SCOPED_TRACE(what);
        Play(way + Testing::FingerShown(20, 2) + "expect hint on target within 2");
        const auto* finger = System().Box()->TapHere.Get();
        const Engine::SceneObject* icon = Testing::TapHandIcon();
        ASSERT_TRUE(finger && finger->Transform && icon);
        int pictures = 0;
        for (const Engine::Image* image : finger->Transform->GetComponentsInChildren<Engine::Image>()) {
            const Engine::SceneObject& owner = image->Owner();
            // The button's own plate is what the finger touches; the picture on it is what it must leave in sight.
            if (&owner == finger->Transform.Get() || !image->IsActiveAndEnabled() || !image->Sprite) continue;
            if (image->Sprite->Border != Engine::Vec4(0)) continue;
            ++pictures;
            const Engine::Rect shown = Testing::ScreenRectOf(owner);
            EXPECT_FALSE(Testing::HandCovers(*icon, shown))
                << "the hand lies over " << owner.Name() << " " << Testing::Show(shown);
        }
        EXPECT_GE(pictures, 1) << "no picture on " << finger->Transform->Name();
        // Nor does the hand of a button in a row lie over the gap beside it, where it reads as pointing at the next
        // one: its middle stands level with the button.
        if (!inARow) continue;
        const Engine::Rect button = Testing::ScreenRectOf(*finger->Transform);
        const float middle = Testing::HandDrawn(*finger->Hand).Center().x;
        EXPECT_TRUE(middle >= button.Min.x && middle <= button.Max().x)
            << "the hand's middle at x " << middle << " lies beside " << finger->Transform->Name() << " "
            << Testing::Show(button);
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, FingerBesideIcons,
                         testing::Values(Testing::Reading{{1024, 768}, "German"},
                                         Testing::Reading{{1280, 720}, "English"},
                                         Testing::Reading{{2520, 1080}, "Spanish"}),
                         Testing::ReadingName);

}  // namespace
