// A press that the guide holds back is answered by words on what the screen shows: the guide's own, while its box or
// its finger is up; while it waits for the battle's note to be read before it speaks, that it speaks after the note,
// which stays in sight under the word; never "first do what the guide asks" with no guide in sight.
#include <optional>
#include <set>

#include "combat/hud/combat_ui_input_system.h"
#include "combat/scene/combat_visualiser.h"
#include "core/input_gate.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/generic_actions.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/typesetting/text_layout.h"
#include "state/state_manager.h"
#include "support/first_launch.h"

namespace {

class RefusalWords : public Testing::ReadingDialogueFixture {
protected:
    /// The battle's note just after a tap on the control.
    std::string SaidAfterTapping(const char* control) {
        Play(fmt::format("tap {}\nframes 3", control));
        const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        return presenter && presenter->InfoText ? presenter->InfoText->PlainText() : "";
    }

    /// The refusal and the note under it read as two things: each in a colour of its own, with a line's gap between.
    static void ExpectSetApart(const char* control) {
        const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        ASSERT_TRUE(presenter && presenter->InfoText);
        const auto& letters = presenter->InfoText->Layout().Characters;
        std::vector<float> baselines;
        std::vector<std::optional<Engine::Color>> colours;
        for (const Engine::PlacedCharacter& letter : letters) {
            if (letter.Style.Code <= ' ') continue;
            if (baselines.empty() || baselines.back() != letter.Pen.y) {
                baselines.push_back(letter.Pen.y);
                colours.push_back(letter.Style.Color);
            }
        }
        ASSERT_GE(baselines.size(), 3u) << control;
        // The widest step between the lines that follow each other is the gap between the two.
        float step = baselines[0] - baselines[1], widest = step;
        int gapAt = 1;
        for (size_t line = 1; line + 1 < baselines.size(); ++line) {
            const float each = baselines[line] - baselines[line + 1];
            step = std::min(step, each);
            if (each > widest) widest = each, gapAt = static_cast<int>(line) + 1;
        }
        EXPECT_GT(widest, step * 1.6f) << control << ": the note runs on from the refusal with no gap";
        EXPECT_NE(colours.front(), colours[static_cast<size_t>(gapAt)])
            << control << ": the refusal and the note are written alike";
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
        ExpectSetApart(control);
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
            // The notes that the mentor waits for say to tap them, and are tapped.
            if (presenter && presenter->NoteAsksForATap()) Play("tap note within 1");
            return System().IsBoxShown();
        },
        40);
    EXPECT_FALSE(noteAgain) << "the note read under the word was told again";
    // The mentor's words come after the notes, and from then on a held-back press is told to do what he asks.
    Play("read line within 30\nwait object Dialogue/Box/DragHere within 10");
    EXPECT_EQ(System().HeldBackKey(), "INFO_GUIDE_FIRST");
}

// While the first mission's guide asks for the first walk, auto-play is held back as the other buttons are, and a tap
// on it says so at once and switches nothing: on its disc, and on its name under it, which a player takes for a part of
// the button and which took the tap to the dark ground behind, in silence.
TEST_P(RefusalWords, AutoPlayHeldBackByTheFirstWalkSaysSoOnItsDiscAndItsName) {
    ChooseTheLanguage();
    Play(Testing::ToTheFirstBattle);
    const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    StepUntil(
        "the mentor's words",
        [&] {
            if (presenter && presenter->NoteAsksForATap()) Play("tap note within 1");
            return System().IsBoxShown();
        },
        60);
    Play("read line within 30\nwait object Dialogue/Box/DragHere within 10\nwait 1");
    const auto& input = *Engine::Ref(Engine::Scenes().FindComponent<Korvex::Combat::CombatUIInputSystem>());
    const std::string guideFirst = Studio::Presentation::Localised("INFO_GUIDE_FIRST");
    for (const char* control : {"Hud/SafeArea/Parts/Corner/AutoPlay", "Hud/SafeArea/Parts/Corner/AutoPlay/Off/Label"}) {
        const std::string said = SaidAfterTapping(control);
        EXPECT_TRUE(said.starts_with(guideFirst)) << control << ": \"" << said << "\"";
        EXPECT_FALSE(input.AutoPlay) << control << ": auto-play came on under the guide's ask";
        Play("wait 0.5");
    }
    const Engine::SceneObject* drag = Engine::Scenes().FindObject("Dialogue/Box/DragHere");
    EXPECT_TRUE(drag && drag->ActiveInHierarchy()) << "the tap took the guide's ask away";
}

INSTANTIATE_TEST_SUITE_P(Screens, RefusalWords,
                         testing::Values(Testing::Reading{{1280, 720}, "English"},
                                         Testing::Reading{{2520, 1080}, "Spanish"}),
                         Testing::ReadingName);

// Every press on a battle's button that the tutorial holds back, on the way through it by following the finger and
// reading each line, is answered by words that say what the screen shows at that moment: a guide's ask while its box
// or its finger is up, the note being read while it stands under the words, a lesson to come while neither is there.
// (The first mission's buttons stand faded while it holds them back; its notes are judged above.)
class RefusalSweep : public Testing::ReadingDialogueFixture {
protected:
    static bool Shows(const char* path) {
        const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        return object && object->ActiveInHierarchy();
    }

    /// Each of the battle's buttons that the player sees and the guide holds back, tapped, and the words that answer
    /// it judged against the screen: once for each step and what the screen shows beside it, since the words restart
    /// the reading of the note under them. Gives the kinds of words said.
    std::vector<std::string> PressTheHeldButtons() {
        std::vector<std::string> said;
        for (const char* path : Buttons)
            if (const std::optional<std::string> kind = Press(path)) said.push_back(*kind);
        return said;
    }

    std::optional<std::string> Press(const char* path) {
        const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        Engine::SceneObject* button = Engine::Scenes().FindObject(path);
        if (!presenter || !presenter->InfoText || !System().IsRunning() || !button || !button->ActiveInHierarchy())
            return std::nullopt;
        // A button that the HUD has faded away is not there to press; with all input off, as while a room's title
        // comes in, a press reaches nothing and is not refused.
        if (Engine::CanvasGroup::Opacity(*button) < 0.9f || !Engine::Input().Enabled ||
            Studio::Core::EventSystemSingleton::PermitInput(button))
            return std::nullopt;
        // What the player sees as the button is pressed.
        const bool guide =
            Shows("Dialogue/Box/Content") || Shows("Dialogue/Box/TapHere") || Shows("Dialogue/Box/DragHere");
        const std::optional<std::string> note = presenter->NoteBeingRead();
        const auto* step = System().CurrentAction();
        const std::string seen = fmt::format(
            "{} at {}/{}{}{}", path, System().CurrentDialogue() ? System().CurrentDialogue()->DialogueID : "",
            step ? step->Owner().Name() : "", guide ? ", the guide shown" : "", note ? ", a note read" : "");
        if (!Judged_.insert(seen).second) return std::nullopt;
        try {
            Play(fmt::format("tap {}\nframes 3", path));
        } catch (const Drive::Failure&) {
            // Covered, as by a line that takes every tap to read on: no press reaches the button to be refused.
            Judged_.erase(seen);
            return std::nullopt;
        }
        const std::string said = presenter->InfoText->PlainText();
        for (const char* key : {"INFO_GUIDE_FIRST", "INFO_GUIDE_AFTER_NOTE", "INFO_GUIDE_LATER"}) {
            const std::string words = Studio::Presentation::Localised(key);
            if (!said.starts_with(words)) continue;
            const std::string kind = key;
            if (kind == "INFO_GUIDE_FIRST") {
                EXPECT_TRUE(guide) << seen << ": \"" << said << "\", with no guide's box nor finger on the screen";
            } else if (kind == "INFO_GUIDE_AFTER_NOTE") {
                EXPECT_FALSE(guide) << seen << ": \"" << said << "\", with the guide on the screen already";
                EXPECT_TRUE(note && said.starts_with(words) && said.ends_with("\n" + *note))
                    << seen << ": \"" << said << "\", without its note";
            } else {
                // A note may stand under it, which the guide does not wait for.
                EXPECT_FALSE(guide) << seen << ": \"" << said << "\", with the guide's ask on the screen";
            }
            return kind;
        }
        ADD_FAILURE() << seen << ": a press held back was answered by \"" << said << "\"";
        return std::nullopt;
    }

private:
    static constexpr const char* Buttons[] = {"Hud/SafeArea/Parts/EndTurn/Look/Disc", "Hud/SafeArea/Parts/Ability",
                                              "Hud/SafeArea/Parts/Attack", "Hud/SafeArea/Parts/Corner/AutoPlay",
                                              "Hud/SafeArea/Parts/Corner/AutoPlay/Off/Label"};
    std::set<std::string> Judged_;
};

TEST_P(RefusalSweep, EveryPressHeldBackInTheTutorialSaysWhatTheScreenShows) {
    Testing::PassThePrologue(*this, GetParam().Language);
    std::set<std::string> met;
    for (double spent = 0; spent < 400 && InTheTutorialsBattle(); spent += 0.5) {
        for (const std::string& kind : PressTheHeldButtons()) met.insert(kind);
        FollowTheTutorial();
        Wait(0.5);
    }
    // Presses were held back under the guide's ask and under a lesson to come, so that each was judged.
    EXPECT_TRUE(met.contains("INFO_GUIDE_FIRST")) << "no press was held back under the guide's ask";
    EXPECT_TRUE(met.contains("INFO_GUIDE_LATER")) << "no press was held back before its lesson";
}

INSTANTIATE_TEST_SUITE_P(Readings, RefusalSweep,
                         testing::Values(Testing::Reading{{1280, 720}, "English"},
                                         Testing::Reading{{1024, 768}, "German"}),
                         Testing::ReadingName);

}  // namespace
