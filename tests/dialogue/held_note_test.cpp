// A battle's note that play waits for says how to go on, and a tap on it goes on at once: the guide that waits to
// speak, or the battle's next turn. Put away so, the note counts as read. A note left unread is told again by what it
// speaks of, never at a quiet moment with nothing of it in sight, and a note owed once and left unread again is not
// owed a third time.
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/game_dialogue_fixture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace {

using Korvex::Combat::CombatVisualiser;

class HeldNote : public Testing::GameDialogueFixture {
protected:
    CombatVisualiser& View() {
        auto* view = Engine::Scenes().FindComponent<CombatVisualiser>();
        if (!view) throw std::runtime_error("no battle is shown");
        return *view;
    }

    bool GoOnShown() {
        const Engine::SceneObject* cue = Engine::Scenes().FindObject("Overlay/Info/NoteGoOn");
        return cue && cue->ActiveInHierarchy();
    }

    bool Shows(const std::string& key) {
        const Engine::Text* words = View().InfoText.Get();
        return words && Engine::CanvasGroup::Opacity(words->Owner()) >= 0.05f &&
               words->PlainText().find(Studio::Presentation::Localised(key)) != std::string::npos;
    }

    /// A fight that no guide speaks in, played by hand, up to a hero's turn that waits for the finger.
    void FightByHand() {
        if (!std::exchange(Started_, true)) Play(Testing::StartInTheTown("first_battle"));
        Play("fight Encounters/L0_R1_Filler_2 Themes/Forest by hand");
        StepUntil(
            "a hero's turn",
            [this] {
                const auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
                const auto* acting = battle ? battle->CurrentCombatEntity.Get() : nullptr;
                return acting && acting->HasCategory(Korvex::Combat::GridEntityCategory::Player) &&
                       Engine::Scenes().FindObject("Hud/SafeArea/Parts/EndTurn") && !View().NoteBeingRead();
            },
            60);
        // The board's own notes, on the ground and on holding a finger down, are read first.
        int quiet = 0;
        StepUntil(
            "the board's notes to be read",
            [&] {
                quiet = View().NoteBeingRead() ? 0 : quiet + 1;
                return quiet > 3 * 60;
            },
            90);
    }

    /// Gives the battle up while its note is read, as a player leaves a fight.
    void GiveUp() {
        Play(
            "tap Pause\nwait object PauseModal within 3\ntap PauseModal/Window/Buttons/GiveUp\n"
            "wait object PauseModal/GiveUpQuestion within 2\ntap PauseModal/GiveUpQuestion/Window/Buttons/Confirm\n"
            "wait state PostBattle within 2\nwait object Results/Window/Buttons/Continue within 10\n"
            "tap Results/Window/Buttons/Continue\nwait no object Results/Window within 30\nwait 3");
    }

    bool Started_ = false;
};

// What waits for the note: the battle's next turn, held for a note on the turn that passed, and the mentor, who speaks
// on the first mission's field once its notes are read. Each time the note says how to go on, and the tap on it
// ends the wait long before its reading time would.
TEST_F(HeldNote, SaysHowToGoOnAndATapOnItGoesOn) {
    struct Case {
        const char* What;
        std::function<void()> Reach;
        std::function<bool()> GoneOn;
    };
    const std::vector<Case> cases = {
        {"the next turn waits for a note on the last",
         [this] {
             FightByHand();
             View().ExplainOnce("COMBAT_NOTE_CRITICAL");
             StepUntil("the note to be said", [this] { return Shows("COMBAT_NOTE_CRITICAL"); }, 10);
             View().HoldForTheNote();
             Play("tap Hud/SafeArea/Parts/EndTurn/Look/Disc");
             Play("wait object Overlay/Info/NoteGoOn within 10\nwait 0.5");
         },
         [this] {
             // Put away by the player, the note counts as read.
             return !View().NoteHoldsPlay() && !Shows("COMBAT_NOTE_CRITICAL") &&
                    View().NoteTold("COMBAT_NOTE_CRITICAL") && !View().NoteLeftUnread("COMBAT_NOTE_CRITICAL");
         }},
        {"the mentor waits for the field's notes",
         [this] {
             Play(Testing::ToTheFirstBattle + "wait object Overlay/Info/NoteGoOn within 30\nwait 0.5");
             ASSERT_FALSE(System().IsBoxShown()) << "the mentor speaks already";
         },
         // The rough ground's note, put away, counts as told at once.
         [this] { return System().IsBoxShown() && View().NoteTold("COMBAT_NOTE_ROUGH"); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.What);
        ASSERT_NO_FATAL_FAILURE(each.Reach());
        // The field's notes come one after the other, and each that holds play is tapped away in its turn.
        ASSERT_TRUE(View().NoteHoldsPlay()) << "nothing waits for the note";
        for (int note = 0; note < 3 && View().NoteHoldsPlay(); ++note) {
            Step(2);
            const std::optional<std::string> read = View().NoteBeingRead();
            EXPECT_TRUE(GoOnShown()) << "the note does not say how to go on";
            // The words that say how to go on answer a tap as the note itself does.
            Play(note == 0 ? "tap Overlay/Info/NoteGoOn/NoteGoOnLine" : "tap Overlay/Info/NoteGoOn");
            StepUntil(
                "play to go on after the tap",
                [&] { return each.GoneOn() || !View().NoteHoldsPlay() || View().NoteBeingRead() != read; }, 1.5);
        }
        StepUntil("play to go on", each.GoneOn, 3);
        EXPECT_FALSE(GoOnShown()) << "the way to go on still shows";
    }
}

// A note being read as the battle ends is owed to a later battle, which says it at its own moment and not as soon as
// the board is quiet; left unread a second time, it is not owed again.
TEST_F(HeldNote, ANoteLeftUnreadWaitsForItsMomentAndIsNotOwedAThirdTime) {
    const std::string key = "COMBAT_NOTE_STRONG";
    FightByHand();
    View().ExplainOnce(key);
    StepUntil("the note to be said", [&] { return Shows(key); }, 10);
    GiveUp();
    FightByHand();
    ASSERT_TRUE(View().NoteLeftUnread(key)) << "the note cut off by the battle's end is not owed";
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        ASSERT_FALSE(Shows(key)) << "the owed note came at a quiet moment, with no weak spot in sight";
    }
    EXPECT_FALSE(View().NoteTold(key)) << "the owed note counts as told before it is said";
    View().ExplainOnce(key);
    StepUntil("the owed note to be said at its moment", [&] { return Shows(key); }, 10);
    EXPECT_FALSE(View().NoteLeftUnread(key)) << "said again, the note is still owed";
    GiveUp();
    FightByHand();
    EXPECT_TRUE(View().NoteTold(key)) << "cut off a second time, the note is owed a third time";
    EXPECT_FALSE(View().NoteLeftUnread(key));
}

}  // namespace
