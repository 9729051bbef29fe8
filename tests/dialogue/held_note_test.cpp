// A battle's note that play waits for says how to go on, and a tap on it goes on at once: the guide that waits to
// speak, or the battle's next turn. Put away so, the note counts as read. A note left unread is told again by what it
// speaks of, never at a quiet moment with nothing of it in sight, and a note owed once and left unread again is not
// owed a third time.
#include <set>

#include <fmt/format.h>

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/end_turn_refusal.h"
#include "combat/hud/controls/held_note_taps.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/note_call.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/generic_actions.h"
#include "dialogue/tutorial/turn_lessons.h"
#include "engine/async/clock.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "state/state_manager.h"
#include "support/first_launch.h"
#include "support/screen_boxes.h"
#include "support/test_dialogues.h"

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

    /// In a fight by hand, says the note as if for the first time, with the other one that the case brings in untold
    /// too, and steps until the note is being read.
    void SayAfresh(const std::string& key, const std::string& alsoUntold) {
        FightByHand();
        View().ForgetTold(key);
        View().ForgetTold(alsoUntold);
        View().ExplainOnce(key);
        StepUntil("the note to be said", [&] { return Shows(key) && View().NoteBeingRead(); }, 10);
    }

    /// Gives the battle up while its note is read, as a player leaves a fight.
    void GiveUp() {
        Play(
            "tap Pause\nwait object PauseModal within 3\ntap PauseModal/Window/Buttons/GiveUp\n"
            "wait object PauseModal/GiveUpQuestion within 2\ntap PauseModal/GiveUpQuestion/Window/Buttons/Confirm\n"
            "wait state PostBattle within 2\nwait object Results/Window/Buttons/Continue within 10\n"
            "tap Results/Window/Buttons/Continue\nwait no object Results/Window within 30\nwait 3");
    }

    /// Ends the game and starts it again, as a player does between two sittings, up to the town.
    void Relaunch() { Play("relaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30\nwait 3"); }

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

// While the next turn waits for the note on the last, a tap on the dim End turn, or where it stands while the HUD is
// away, says that the note is to be tapped away: that the foes act would leave the player waiting for a battle that
// waits for them.
TEST_F(HeldNote, ATapOnTheDimEndTurnWhileTheNoteHoldsPlaySaysToTapIt) {
    FightByHand();
    View().ExplainOnce("COMBAT_NOTE_CRITICAL");
    StepUntil("the note to be said", [this] { return Shows("COMBAT_NOTE_CRITICAL"); }, 10);
    View().HoldForTheNote();
    Play("tap Hud/SafeArea/Parts/EndTurn/Look/Disc");
    Play("wait object Overlay/Info/NoteGoOn within 10\nwait 0.5");
    ASSERT_TRUE(View().NoteHoldsPlay()) << "nothing waits for the note";
    const auto* refusal = Engine::Scenes()
                              .FindObject("Hud/SafeArea/Parts/EndTurn/Look/Disc")
                              ->GetComponent<Korvex::Combat::EndTurnRefusal>();
    ASSERT_NE(refusal, nullptr);
    const Korvex::Combat::LastingNote& corner = *Engine::Ref(refusal->Note);
    int tapped = 0;
    for (const char* place : {"Hud/SafeArea/Parts/EndTurn/Look/Disc", "Hud/SafeArea/EndTurnPlace"}) {
        SCOPED_TRACE(place);
        const Engine::SceneObject* object = Engine::Scenes().FindObject(place);
        if (!object || Engine::CanvasGroup::Opacity(*object) <= 0.0f) continue;
        Engine::RectTransform::FlushLayouts();
        TapInOneFrame(Testing::ScreenRectOf(*object).Center());
        Step(2);
        ++tapped;
        ASSERT_TRUE(View().NoteHoldsPlay()) << "the tap put the note away";
        ASSERT_TRUE(corner.IsShown()) << "the tap says nothing";
        EXPECT_EQ(corner.Text->GetText(), Studio::Presentation::Localised(refusal->NoteText));
    }
    EXPECT_GT(tapped, 0) << "neither End turn nor its place was in sight";
}

// While the next turn waits for its note, End turn and the attack stand dim or away: every tap that the note swallows,
// on the dim attack, on the field or on End turn, says once that the note is to be tapped away, and the note's line
// that says how to go on swells. A tap that says nothing leaves the player to think the game hung.
TEST_F(HeldNote, EveryTapThatTheNoteSwallowsSaysToTapItAndTheNoteShowsItself) {
    FightByHand();
    View().ExplainOnce("COMBAT_NOTE_CRITICAL");
    StepUntil("the note to be said", [this] { return Shows("COMBAT_NOTE_CRITICAL"); }, 10);
    View().HoldForTheNote();
    Play("tap Hud/SafeArea/Parts/EndTurn/Look/Disc\nwait object Overlay/Info/NoteGoOn within 10\nwait 0.5");
    ASSERT_TRUE(View().NoteHoldsPlay()) << "nothing waits for the note";
    const auto* refusal = Engine::Scenes()
                              .FindObject("Hud/SafeArea/Parts/EndTurn/Look/Disc")
                              ->GetComponent<Korvex::Combat::EndTurnRefusal>();
    Korvex::Combat::LastingNote& corner = *Engine::Ref(refusal->Note);
    const auto& call = *Engine::Scenes().FindComponent<Korvex::Combat::NoteCall>();
    const std::string said = Studio::Presentation::Localised(refusal->NoteText);
    const Engine::Vec2 screen(App().ScreenSize());
    struct Place {
        const char* What;
        std::function<std::optional<Engine::Vec2>()> Point;
    };
    const auto centreOf = [](const char* path) -> std::optional<Engine::Vec2> {
        const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object || Engine::CanvasGroup::Opacity(*object) <= 0.0f) return std::nullopt;
        Engine::RectTransform::FlushLayouts();
        return Testing::ScreenRectOf(*object).Center();
    };
    const std::vector<Place> places = {
        {"the dim attack", [&] { return centreOf("Hud/SafeArea/Parts/Attack/Slot/Card"); }},
        // The middle of the screen, above the note's band: the field.
        {"the field", [&] { return std::optional(Engine::Vec2(screen.x / 2, screen.y * 0.55f)); }},
        {"the dim End turn", [&] { return centreOf("Hud/SafeArea/Parts/EndTurn/Look/Disc"); }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.What);
        const std::optional<Engine::Vec2> point = place.Point();
        ASSERT_TRUE(point) << "not in sight";
        ASSERT_TRUE(Korvex::Combat::HeldNoteTaps::Swallowed(*point) || std::string(place.What) == "the dim End turn")
            << "something takes the tap there";
        corner.Hide();
        Step(30);
        ASSERT_FALSE(corner.IsShown());
        TapInOneFrame(*point);
        Step(2);
        ASSERT_TRUE(View().NoteHoldsPlay()) << "the tap put the note away";
        ASSERT_TRUE(corner.IsShown()) << "the tap says nothing";
        EXPECT_EQ(corner.Text->GetText(), said);
        EXPECT_TRUE(call.Calling()) << "the note does not show that the battle waits for it";
        Step(60);
        EXPECT_FALSE(call.Calling()) << "the note swells on and on";
    }
    // The tap on the note itself goes on, and says nothing in the corner.
    corner.Hide();
    Step(30);
    Play("tap Overlay/Info/NoteGoOn/NoteGoOnLine");
    Step(2);
    EXPECT_FALSE(View().NoteHoldsPlay());
    EXPECT_FALSE(corner.IsShown()) << "the tap that went on was told that the battle waits";
}

// A note being read as the battle ends is owed to a later battle, which says it at its own moment and not as soon as
// the board is quiet; that telling is its last, which holds nothing, and left unread again, it is not owed a third
// time. The player's progress keeps all of it: a restart between the battles changes none of it.
TEST_F(HeldNote, ANoteLeftUnreadWaitsForItsMomentAndIsNotOwedAThirdTime) {
    const std::string key = "COMBAT_NOTE_STRONG";
    FightByHand();
    View().ExplainOnce(key);
    StepUntil("the note to be said", [&] { return Shows(key); }, 10);
    GiveUp();
    Relaunch();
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
    View().WaitForTheReader(true);
    EXPECT_FALSE(View().NoteHoldsPlay()) << "the note's second telling holds play as a first would";
    View().WaitForTheReader(false);
    GiveUp();
    Relaunch();
    FightByHand();
    EXPECT_TRUE(View().NoteTold(key)) << "cut off a second time, the note is owed a third time";
    EXPECT_FALSE(View().NoteLeftUnread(key));
    View().ExplainOnce(key);
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Step();
        ASSERT_FALSE(Shows(key)) << "the note told twice came a third time";
    }
}

// A guide that waits for the line of notes before it speaks waits for a note's first telling, but not for its last,
// which holds nothing: the player has had the note once already, and the guide's words come while it is still up.
TEST_F(HeldNote, AGuideDoesNotWaitForANotesLastTelling) {
    const std::string key = "COMBAT_NOTE_STRONG", strip = "HUD_TURN_ROUNDS_NOTE";
    // The game launches with the first battle, and the guide joins its dialogues once it runs.
    const auto addTheGuide = [&] {
        auto& dialogues = System().DialogueMaster->Dialogues;
        if (std::ranges::any_of(dialogues, [](const auto& each) { return each.DialogueID == "TestAfterTheNotes"; }))
            return;
        Define(R"(
            Test/AfterTheNotes:
              Dialogue: {DialogueID: TestAfterTheNotes, CompleteOnEnd: false}
              Children:
                Notes: {WaitWhileShownAction: {SceneObjectPath: Overlay/Info, Time: 1, Longest: 20, Gap: 0.5}}
                Box: {ShowBoxAction: {Character: Mentor}}
                Line: {TextAction: {LocID: TUTORIAL_MENTOR_1, CharactersPerSecond: 50}}
                Tap: {WaitForInputAction: {}}
                Hide: {HideBoxAction: {}}
        )");
        Studio::Dialogue::DialogueMetadata after;
        after.DialogueID = "TestAfterTheNotes";
        after.DialogueDataRef = Studio::Dialogue::DialogueAssetReference("Test/AfterTheNotes");
        dialogues.push_back(after);
    };
    struct Case {
        const char* What;
        bool Last;
    };
    for (const Case& each : {Case{"its first telling", false}, Case{"its last telling", true}}) {
        SCOPED_TRACE(each.What);
        FightByHand();
        addTheGuide();
        View().ForgetTold(key);
        View().ForgetTold(strip);
        View().ExplainOnce(key);
        StepUntil("the note to be said", [&] { return Shows(key) && View().NoteBeingRead(); }, 10);
        if (each.Last) {
            // Cut short as it comes, it is told once more, after the note that cut it.
            Wait(0.3);
            View().ExplainWhatStaysInSight(strip);
            StepUntil("the cut to be said", [&] { return Shows(strip); }, 3);
            StepUntil("the note's last telling", [&] { return Shows(key) && View().NoteBeingRead(); }, 30);
        }
        const double start = Engine::Time().ScaledTime();
        System().RunDialogueManual("TestAfterTheNotes");
        // On its first telling the note that the guide waits for says to tap it, and waits for the tap.
        if (!each.Last) Play("tap note within 10");
        StepUntil("the guide to speak", [&] { return System().IsBoxShown(); }, 30);
        const double waited = Engine::Time().ScaledTime() - start;
        if (each.Last)
            EXPECT_LT(waited, 2.0) << "the guide waited " << waited << " s for the note's last telling";
        else
            EXPECT_FALSE(Shows(key)) << "the guide spoke over the note's first telling, after " << waited << " s";
        Play("read line\nwait no object Dialogue/Box within 5");
        GiveUp();
    }
}

// A note comes again only if it was taken away before it could be read. One that stood long enough to be read at a
// brisk pace, or under which the player pressed on, is done with once it is cut short: it is not told again in the
// battle, nor owed to the next one. One cut short at once is told again.
TEST_F(HeldNote, ANoteReadOrPressedPastIsNotToldAgain) {
    const std::string key = "COMBAT_NOTE_STRONG", strip = "HUD_TURN_ROUNDS_NOTE";
    struct Case {
        const char* What;
        double Seconds;
        bool Press;
        bool ToldAgain;
    };
    const std::vector<Case> cases = {
        {"cut short as it comes", 0.3, false, true},
        {"cut short once it could be read", -1, false, false},
        {"cut short after the player pressed on under it", 2.5, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.What);
        SayAfresh(key, strip);
        const std::string words = Studio::Presentation::Localised(key);
        const double brisk = static_cast<double>(words.size()) / View().BriskCharactersPerSecond + 0.5;
        Wait(each.Seconds < 0 ? brisk : each.Seconds);
        // Beside the battle's field, where no figure stands.
        if (each.Press) Play("tap at 0.02 0.55");
        ASSERT_TRUE(View().NoteBeingRead()) << "the note was read in full before it was cut";
        // A note said at once cuts it short.
        View().ExplainWhatStaysInSight(strip);
        StepUntil("the cut to be said", [&] { return Shows(strip); }, 3);
        bool again = false;
        for (int frame = 0; frame < 60 * 30 && !again; ++frame) {
            Step();
            again = Shows(key);
        }
        EXPECT_EQ(again, each.ToldAgain) << "told again in the battle";
        GiveUp();
        FightByHand();
        if (!each.ToldAgain) {
            EXPECT_TRUE(View().NoteTold(key)) << "read, the note counts as untold in the next battle";
            EXPECT_FALSE(View().NoteLeftUnread(key)) << "read, the note is owed to the next battle";
        }
        GiveUp();
    }
}

// A note that waits its turn and is meanwhile asked for by a hold on what it speaks of is told by that hold: read then,
// or put away by the player's tap or press, it does not come back after the next blow; nor does the note that the hold
// took the place of, which the player turned from. One that the game itself cut short as it came is still told once
// more (see ANoteReadOrPressedPastIsNotToldAgain).
TEST_F(HeldNote, ANoteAskedForWhileItWaitsIsToldOnlyOnce) {
    const std::string first = "COMBAT_NOTE_STRONG", asked = "COMBAT_NOTE_ROUGH";
    struct Case {
        const char* What;
        const char* PutAway;
        bool ToldAgain;
    };
    const std::vector<Case> cases = {
        {"read to its end", "", false},
        // Beside the battle's field, where no figure stands.
        {"pressed past on the field", "tap at 0.02 0.55", false},
        {"tapped away", "tap Overlay/Info/NoteBand", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.What);
        SayAfresh(first, asked);
        // Raised while the first is read, it waits its turn.
        View().ExplainOnce(asked);
        Wait(0.5);
        ASSERT_TRUE(Shows(first));
        // The player holds the cell that it speaks of.
        View().ShowHeldNote(Studio::Presentation::Localised(asked));
        StepUntil("the held note to be said", [&] { return Shows(asked) && View().NoteBeingRead(); }, 3);
        Wait(2.5);
        if (*each.PutAway) Play(each.PutAway);
        StepUntil("the held note to go", [&] { return !Shows(asked); }, 30);
        bool again = false, firstAgain = false;
        for (int frame = 0; frame < 60 * 30 && !again; ++frame) {
            Step();
            again = Shows(asked);
            firstAgain = firstAgain || Shows(first);
        }
        EXPECT_EQ(again, each.ToldAgain) << "the note that the player asked for came back";
        // The player turned from it to the field: it was put away, not cut short by the battle.
        EXPECT_FALSE(firstAgain) << "the note that the hold took the place of came back";
        GiveUp();
    }
}

// The turn strip is always in sight: its note, said and cut short by the battle's end, is not owed to the next battle,
// where it held the first turns over a strip that the player had seen for a whole battle. A note on what a blow does
// still is. So is the strip's note while it has not been said: on auto-play it waits behind the note being read, and
// one that still waited as the battle ended counted as told, though it never stood on the screen.
TEST_F(HeldNote, ANoteOnWhatIsAlwaysInSightIsOwedOnlyUntilItHasBeenSaid) {
    const std::string strip = "HUD_TURN_ROUNDS_NOTE", blow = "COMBAT_NOTE_STRONG";
    for (const bool autoPlay : {false, true}) {
        SCOPED_TRACE(autoPlay ? "left waiting on auto-play" : "said and cut short");
        FightByHand();
        auto* input = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>()->CombatInput.Get();
        ASSERT_TRUE(input);
        input->AutoPlay = autoPlay;
        // As for a player who has not met the strip's numbers yet.
        View().ForgetTold(strip);
        View().ForgetTold(blow);
        View().ExplainOnce(blow);
        StepUntil("the blow's note to be said", [&] { return Shows(blow) && View().NoteBeingRead(); }, 10);
        View().ExplainWhatStaysInSight(strip);
        if (autoPlay) {
            Step(10);
            ASSERT_FALSE(Shows(strip)) << "on auto-play the strip's note cut the note being read short";
        } else {
            StepUntil("the strip's note to be said at once", [&] { return Shows(strip); }, 3);
        }
        GiveUp();
        FightByHand();
        if (!autoPlay) EXPECT_TRUE(View().NoteLeftUnread(blow)) << "the blow's note, cut short, is not owed";
        EXPECT_EQ(View().NoteTold(strip), !autoPlay) << "the strip's note is told for what it was";
        EXPECT_EQ(View().NoteLeftUnread(strip), autoPlay) << "the strip's note is owed for what it was";
        View().ExplainWhatStaysInSight(strip);
        bool again = false;
        for (int frame = 0; frame < 60 * 3 && !again; ++frame) {
            Step();
            again = Shows(strip);
        }
        EXPECT_EQ(again, autoPlay) << (autoPlay ? "the strip's note, never said, was not said in the next battle"
                                                : "the strip's note came again in a later battle");
        GiveUp();
    }
}

// A foe's turn waits while a speaker's box stands with words for the player to read, as it waits for a note being read:
// the blow struck under the box would be missed. Once the player reads on, the foe acts.
TEST_F(HeldNote, AFoeWaitsWhileASpeakersLinesAreRead) {
    FightByHand();
    Define(Testing::MentorLine("TestSpeakerLines"));
    auto& battle = *Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
    const auto health = [&] {
        std::vector<int> each;
        for (const auto& hero : battle.Players)
            each.push_back(hero && hero->KorvexCEHealth ? hero->KorvexCEHealth->Value() : 0);
        return each;
    };
    Testing::ListDialogue(System(), "TestSpeakerLines");
    System().RunDialogueManual("TestSpeakerLines");
    StepUntil(
        "the speaker's line",
        [&] { return dynamic_cast<const Studio::Dialogue::WaitForInputAction*>(System().CurrentAction()); }, 10);
    const std::vector<int> before = health();
    // Each hero passes, until a foe's turn comes.
    const auto foesTurn = [&] {
        const auto* acting = battle.CurrentCombatEntity.Get();
        return acting && !acting->HasCategory(Korvex::Combat::GridEntityCategory::Player);
    };
    for (int hero = 0; hero < 4 && !foesTurn(); ++hero) {
        Korvex::Combat::BehaviourPlayerControl* waiting = nullptr;
        StepUntil(
            "a hero to wait for orders",
            [&] {
                for (const auto& each : battle.Players) {
                    auto* control =
                        each ? dynamic_cast<Korvex::Combat::BehaviourPlayerControl*>(each->Behaviour.get()) : nullptr;
                    if (control && control->IsWaitingForInput()) waiting = control;
                }
                return waiting != nullptr;
            },
            10);
        // Not through the drive's step, which waits for the next hero's turn.
        const auto* acting = battle.CurrentCombatEntity.Get();
        waiting->ActAsync(Korvex::Combat::BattleAction::EndTurn()).Forget();
        StepUntil("the next turn", [&] { return battle.CurrentCombatEntity.Get() != acting; }, 10);
    }
    ASSERT_TRUE(foesTurn()) << "no foe's turn came";
    const auto* foe = battle.CurrentCombatEntity.Get();
    const int foesTurnCount = battle.EntityTurnCount;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        ASSERT_EQ(battle.CurrentCombatEntity.Get(), foe) << "the foe's turn passed under the speaker's box";
        ASSERT_EQ(health(), before) << "a hero was struck under the speaker's box";
    }
    ASSERT_TRUE(System().IsBoxShown());
    Play("tap Dialogue/Box/DialogueBoxInput");
    StepUntil(
        "the foe to act once the line is read",
        [&] {
            return battle.CurrentCombatEntity.Get() != foe || battle.EntityTurnCount != foesTurnCount ||
                   health() != before;
        },
        20);
}

// Every note that holds the tutorial's play says how to go on in a line that stands whole on the screen and under
// nothing: not the speaker's or the tip's box, not the guide's finger, not the HUD. Where the band stands at the
// screen's foot, the line goes up with it rather than hang below the screen.
class GoOnLineInTheTutorial : public Testing::ReadingDialogueFixture {
protected:
    /// Judges the line of the note that holds play now, once for each note, and taps it to go on, as a player does.
    void JudgeTheLine() {
        const auto* view = Engine::Scenes().FindComponent<CombatVisualiser>();
        const Engine::SceneObject* line = Engine::Scenes().FindObject(Path);
        if (!view || !view->NoteHoldsPlay() || !line || !line->ActiveInHierarchy() || !view->InfoTextFader) return;
        // Once the band has faded in and found its place.
        Wait(0.4);
        if (!view->NoteHoldsPlay() || Engine::CanvasGroup::Opacity(view->InfoTextFader->Owner()) < 0.95f) return;
        const std::string note = view->NoteBeingRead().value_or("");
        const bool first = Judged_.insert(note).second;
        const Engine::Rect screen{{0, 0}, Engine::Vec2(App().ScreenSize())};
        const Engine::Rect shown = Testing::ScreenRectOf(*line);
        const std::string said = fmt::format("the line under \"{}\" at {}", note.substr(0, 40), Testing::Show(shown));
        if (first && !Testing::Within(shown, screen))
            ADD_FAILURE() << said << " leaves the screen " << Testing::Show(screen);
        std::vector<std::pair<const char*, Engine::Rect>> over;
        if (const auto panel = System().ShownPanelRect()) over.emplace_back("the speaker's box", *panel);
        if (const auto hand = System().ShownHandRect()) over.emplace_back("the guide's finger", *hand);
        if (const auto* camera = Engine::Scenes().FindComponent<Korvex::Combat::CombatCamera>())
            for (const Engine::Rect& part : camera->HudObstacleRects()) over.emplace_back("the HUD", part);
        for (const auto& [what, rect] : over)
            if (first && Testing::Overlap(shown, rect))
                ADD_FAILURE() << said << " lies under " << what << " " << Testing::Show(rect);
        // A finger on the middle of the line puts the note away, whatever takes the tap there.
        // Off the screen, the band is tapped instead, so that the tutorial goes on to its next note.
        const Engine::Vec2 low = glm::max(shown.Min, screen.Min), high = glm::min(shown.Max(), screen.Max());
        const Engine::Rect band = Testing::ScreenRectOf(view->InfoTextFader->Owner());
        const Engine::Vec2 middle =
            (low.x < high.x && low.y < high.y ? (low + high) : (band.Min + band.Max())) / 2.0f / screen.Size;
        Play(fmt::format("tap at {} {}\nframes 3", middle.x, middle.y));
        if (view->NoteHoldsPlay() && view->NoteBeingRead() == note) ADD_FAILURE() << said << " takes no tap";
    }

    static constexpr const char* Path = "Overlay/Info/NoteGoOn/NoteGoOnLine";
    std::set<std::string> Judged_;
};

TEST_P(GoOnLineInTheTutorial, StandsWholeOnTheScreenAndUnderNothing) {
    Testing::PassThePrologue(*this, GetParam().Language);
    for (double spent = 0; spent < 400 && InTheTutorialsBattle(); spent += 0.25) {
        JudgeTheLine();
        FollowTheTutorial(false);
        Wait(0.25);
    }
    EXPECT_FALSE(InTheTutorialsBattle()) << "the tutorial's battle did not end";
    // A note keeps the form in which it first stood: one that came while the hero acted passes, and only those that
    // came while play waited hold it, as the turn strip's does.
    EXPECT_GE(Judged_.size(), 1u) << "none of the tutorial's notes held play";
}

INSTANTIATE_TEST_SUITE_P(Readings, GoOnLineInTheTutorial,
                         testing::Values(Testing::Reading{{1280, 720}, "English"},
                                         Testing::Reading{{1024, 768}, "German"},
                                         Testing::Reading{{2520, 1080}, "Spanish"}),
                         Testing::ReadingName);

// A note that the battle raises by itself, who fell, the ground under the way drawn or a mark's word over a figure,
// does not take away a note being read that would not be told again before it could be read, such as the turn order's
// or another mark's, whose mark still shows: it comes next.
TEST_F(HeldNote, ANoteRaisedWhileAnotherIsReadWaitsItsTurn) {
    const std::string fell = "Brannoc has fallen.";
    struct Case {
        const char* What;
        std::string First;
        std::function<void()> Raise;
        std::function<bool()> Said;
    };
    const auto strip = [this] { View().ExplainWhatStaysInSight("HUD_TURN_ROUNDS_NOTE"); };
    const std::vector<Case> cases = {
        {"who fell", "HUD_TURN_ROUNDS_NOTE", [&] { View().ShowFallNote(fell); },
         [&] { return View().InfoText && View().InfoText->PlainText() == fell; }},
        {"the ground under the way", "HUD_TURN_ROUNDS_NOTE",
         [this] { View().ExplainBeforeItHappens("COMBAT_NOTE_ROUGH"); }, [this] { return Shows("COMBAT_NOTE_ROUGH"); }},
        {"a critical's word", "HUD_TURN_ROUNDS_NOTE", [this] { View().ExplainMarkOnce("COMBAT_NOTE_CRITICAL"); },
         [this] { return Shows("COMBAT_NOTE_CRITICAL"); }},
        {"a resistance's word over another mark's", "COMBAT_NOTE_CRITICAL",
         [this] { View().ExplainMarkOnce("COMBAT_NOTE_WEAK"); }, [this] { return Shows("COMBAT_NOTE_WEAK"); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.What);
        FightByHand();
        for (const char* key :
             {"HUD_TURN_ROUNDS_NOTE", "COMBAT_NOTE_ROUGH", "COMBAT_NOTE_CRITICAL", "COMBAT_NOTE_WEAK"})
            View().ForgetTold(key);
        each.First == "HUD_TURN_ROUNDS_NOTE" ? strip() : (void)View().ExplainMarkOnce(each.First);
        StepUntil("the first note", [&] { return Shows(each.First) && View().NoteBeingRead(); }, 10);
        Wait(0.5);
        each.Raise();
        // Read at a brisk pace, the note takes this long; until then nothing takes its place.
        const double reading = static_cast<double>(View().InfoText->CharacterCount()) / View().BriskCharactersPerSecond;
        for (double read = 0.5; read < reading; read += 0.25) {
            ASSERT_TRUE(Shows(each.First)) << "the first note was taken away " << read << " s into its reading";
            Wait(0.25);
        }
        // Played by hand, it waits for the player's tap, as it says.
        if (View().NoteAsksForATap()) Play("tap note within 2");
        StepUntil("the note raised meanwhile to be said after it", each.Said, 20);
        GiveUp();
    }
}

// A note that says "Tap this note to go on", with no guide's box beside it, waits for that tap, however long the
// player takes: gone by itself, it said what was untrue. On auto-play the hands are off: the note says nothing of a
// tap, which read as auto-play stopping at every note, and goes by itself once it has been read.
TEST_F(HeldNote, ANoteThatSaysToTapWaitsForTheTap) {
    FightByHand();
    auto* input = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>()->CombatInput.Get();
    ASSERT_TRUE(input);
    struct Case {
        const char* What;
        std::string Key;
        bool AutoPlay;
    };
    for (const Case& each :
         {Case{"played by hand", "COMBAT_NOTE_CRITICAL", false}, Case{"on auto-play", "COMBAT_NOTE_MISS", true}}) {
        SCOPED_TRACE(each.What);
        View().ForgetTold(each.Key);
        View().ExplainOnce(each.Key);
        StepUntil("the note to be said", [&] { return Shows(each.Key) && View().NoteBeingRead(); }, 10);
        input->AutoPlay = each.AutoPlay;
        View().WaitForTheReader(true);
        Step(2);
        if (each.AutoPlay) {
            ASSERT_FALSE(GoOnShown()) << "on auto-play the note says to tap it";
        } else {
            ASSERT_TRUE(GoOnShown()) << "the note that play waits for does not say how to go on";
        }
        const double reading = View().ReadingSeconds(View().InfoText->CharacterCount());
        Wait(reading * 2 + 3);
        if (each.AutoPlay) {
            EXPECT_FALSE(Shows(each.Key)) << "the note stood on, on auto-play, long after its reading time";
        } else {
            EXPECT_TRUE(Shows(each.Key) && GoOnShown()) << "the note that says to tap it went by itself";
            Play("tap note within 1\nwait 1");
            EXPECT_FALSE(Shows(each.Key)) << "the tap did not put the note away";
            EXPECT_TRUE(View().NoteTold(each.Key));
        }
        View().WaitForTheReader(false);
        input->AutoPlay = false;
    }
}

class HeldNoteOnScreens : public HeldNote, public testing::WithParamInterface<Testing::Reading> {
protected:
    HeldNoteOnScreens() { Options.Application.Size = GetParam().Size; }
};

// Beside a guide's box, which asks for its own tap, a note that play waits for asks for none, and goes on by itself
// once read, while the box still waits: only one thing on the screen asks for the player's tap at a time.
TEST_P(HeldNoteOnScreens, ANoteAsksForNoTapBesideAGuidesBox) {
    const std::string key = "COMBAT_NOTE_CRITICAL";
    // The game launches with the first battle, and the guide joins its dialogues once it runs.
    const auto addTheGuide = [this] {
        auto& dialogues = System().DialogueMaster->Dialogues;
        if (std::ranges::any_of(dialogues, [](const auto& each) { return each.DialogueID == "TestBoxOverTheNote"; }))
            return;
        Define(R"(
            Test/BoxOverTheNote:
              Dialogue: {DialogueID: TestBoxOverTheNote, CompleteOnEnd: false}
              Children:
                Box: {ShowBoxAction: {Character: Mentor}}
                Line: {TextAction: {LocID: TUTORIAL_MENTOR_1, CharactersPerSecond: 50}}
                Tap: {WaitForInputAction: {}}
                Hide: {HideBoxAction: {}}
        )");
        Studio::Dialogue::DialogueMetadata guide;
        guide.DialogueID = "TestBoxOverTheNote";
        guide.DialogueDataRef = Studio::Dialogue::DialogueAssetReference("Test/BoxOverTheNote");
        dialogues.push_back(guide);
    };
    FightByHand();
    addTheGuide();
    View().ForgetTold(key);
    View().ExplainOnce(key);
    StepUntil("the note to be said", [&] { return Shows(key) && View().NoteBeingRead(); }, 10);
    const double shown = Engine::Time().ScaledTime();
    View().HoldForTheNote();
    View().WaitForTheReader(true);
    Step(2);
    ASSERT_TRUE(GoOnShown()) << "the note that play waits for does not say how to go on";
    const double reading = View().ReadingSeconds(View().InfoText->CharacterCount());
    System().RunDialogueManual("TestBoxOverTheNote");
    StepUntil("the guide's box", [&] { return System().IsBoxShown(); }, 10);
    // Beside the box it asks for no tap, and goes once read, while the box still waits for its own.
    while (View().NoteHoldsPlay()) {
        ASSERT_FALSE(GoOnShown()) << "the note asks for a tap beside the box that asks for one";
        ASSERT_LT(Engine::Time().ScaledTime() - shown, reading * 1.5 + 2) << "the note stands on, unasked";
        Step();
    }
    EXPECT_TRUE(System().IsBoxShown());
    Play("read line\nwait no object Dialogue/Box within 5");
    View().WaitForTheReader(false);
}

INSTANTIATE_TEST_SUITE_P(Readings, HeldNoteOnScreens,
                         testing::Values(Testing::Reading{{1024, 768}, "English"},
                                         Testing::Reading{{1280, 720}, "English"},
                                         Testing::Reading{{2520, 1080}, "English"}),
                         Testing::ReadingName);

}  // namespace

// The turn strip's note speaks of the strip: while the strip is out of sight, as when a room is won and the battle's
// controls have gone, the note waits, and it comes once the strip is back. Said at "Room won", it spoke of faces that
// were nowhere on the screen, and was gone before the next room showed them.
TEST_F(HeldNote, TheTurnStripsNoteWaitsWhileTheStripIsOutOfSight) {
    const std::string strip = "HUD_TURN_ROUNDS_NOTE";
    FightByHand();
    Engine::SceneObject* turnOrder = Engine::Scenes().FindObject("Hud/SafeArea/Parts/TurnOrder");
    ASSERT_TRUE(turnOrder);
    View().ForgetTold(strip);
    turnOrder->SetActive(false);
    View().ExplainWhatStaysInSight(strip, turnOrder);
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Step();
        ASSERT_FALSE(Shows(strip)) << "the strip's note was said while the strip was out of sight";
    }
    turnOrder->SetActive(true);
    StepUntil("the strip's note to be said once the strip is back", [&] { return Shows(strip); }, 5);
}
