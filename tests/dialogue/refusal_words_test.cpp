// A press that the guide holds back is answered by words on what the screen shows: the guide's own, while its box or
// its finger is up; while it waits for the battle's note to be read before it speaks, that it speaks after the note;
// never "first do what the guide asks" with no guide in sight.
#include "combat/scene/combat_visualiser.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/game_dialogue_fixture.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace {

class RefusalWords : public Testing::ReadingDialogueFixture {
protected:
    /// The battle's note just after a tap on the control.
    std::string SaidAfterTapping(const char* control) {
        Play(fmt::format("tap {}\nframes 3", control));
        const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        return presenter && presenter->InfoText ? presenter->InfoText->PlainText() : "";
    }
};

// The first mission's field shows its notes before the mentor speaks, and holds the battle's buttons back meanwhile,
// as it does while he asks for the first walk.
TEST_P(RefusalWords, SpeakOfTheNoteBeforeTheGuideShowsAndOfTheGuideOnceItDoes) {
    ChooseTheLanguage();
    const std::string rough = Studio::Presentation::Localised("COMBAT_NOTE_ROUGH");
    Play(Testing::ToTheFirstBattle + fmt::format("wait text \"{}\" within 30\nwait 2.5", rough.substr(0, 12)));
    ASSERT_FALSE(System().IsBoxShown()) << "the guide speaks already as the notes are read";
    const std::string guideFirst = Studio::Presentation::Localised("INFO_GUIDE_FIRST");
    for (const char* control : {"Hud/SafeArea/Parts/EndTurn/Look/Disc", "Hud/SafeArea/Parts/Ability"}) {
        const std::string said = SaidAfterTapping(control);
        EXPECT_NE(said, guideFirst) << control << ": the word names a guide that is not on the screen";
        EXPECT_EQ(said, Studio::Presentation::Localised("INFO_GUIDE_AFTER_NOTE")) << control;
        Play("wait 0.5");
    }
    // The mentor's words come after the notes, and from then on a held-back press is told to do what he asks.
    Play(
        "wait object Dialogue/Box/Content within 40\nread line within 30\nwait object Dialogue/Box/DragHere within 10");
    EXPECT_EQ(System().HeldBackKey(), "INFO_GUIDE_FIRST");
}

INSTANTIATE_TEST_SUITE_P(Screens, RefusalWords,
                         testing::Values(Testing::Reading{{1280, 720}, "English"},
                                         Testing::Reading{{2520, 1080}, "Spanish"}),
                         Testing::ReadingName);

}  // namespace
