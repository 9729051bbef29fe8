// A press that the guide holds back is answered by words on what the screen shows: the guide's own, while its box or
// its finger is up; while it waits for the battle's note to be read before it speaks, that it speaks after the note,
// which stays in sight under the word; never "first do what the guide asks" with no guide in sight.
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
    const std::string afterNote = Studio::Presentation::Localised("INFO_GUIDE_AFTER_NOTE");
    // The note that the word speaks of stays in sight under it, as often as the player presses.
    for (const char* control : {"Hud/SafeArea/Parts/EndTurn/Look/Disc", "Hud/SafeArea/Parts/Ability"}) {
        const std::string said = SaidAfterTapping(control);
        EXPECT_FALSE(said.starts_with(guideFirst)) << control << ": the word names a guide that is not on the screen";
        EXPECT_TRUE(said.starts_with(afterNote)) << control << ": " << said;
        EXPECT_NE(said.find(rough), std::string::npos) << control << ": the note it speaks of is gone: " << said;
        EXPECT_EQ(said.find(afterNote, 1), std::string::npos) << control << ": the word is said twice: " << said;
        Play("wait 0.5");
    }
    // Read under the word, the note is not told a second time once the word has gone.
    const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    bool noteAgain = false, noteGone = false;
    StepUntil(
        "the mentor's words",
        [&] {
            const std::string shown = presenter && presenter->InfoText ? presenter->InfoText->PlainText() : "";
            const bool note = shown.find(rough) != std::string::npos;
            noteAgain = noteAgain || (noteGone && note);
            noteGone = noteGone || !note;
            return System().IsBoxShown();
        },
        40);
    EXPECT_FALSE(noteAgain) << "the note read under the word was told again";
    // The mentor's words come after the notes, and from then on a held-back press is told to do what he asks.
    Play("read line within 30\nwait object Dialogue/Box/DragHere within 10");
    EXPECT_EQ(System().HeldBackKey(), "INFO_GUIDE_FIRST");
}

INSTANTIATE_TEST_SUITE_P(Screens, RefusalWords,
                         testing::Values(Testing::Reading{{1280, 720}, "English"},
                                         Testing::Reading{{2520, 1080}, "Spanish"}),
                         Testing::ReadingName);

}  // namespace
