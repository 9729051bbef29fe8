// What the tutorial shows a new player, such as the battle's note on a critical blow, is shown once: the save that is
// made as the tutorial ends keeps it, so the first mission after the tutorial does not tell it again, nor does it after
// a restart, nor when the game was closed before that save was made. A note that the tutorial pushed off the screen
// unread is owed instead: the first mission tells it once, at its own mark, and not at a quiet moment where nothing
// that it speaks of is in sight.
#include <map>
#include <set>

#include "app/game.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/clock.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"

namespace {

/// What the tutorial's battle says on its way, played as `TutorialNotes` plays it.
const std::vector<std::string> ToldInTheTutorial = {"COMBAT_NOTE_CRITICAL", "COMBAT_NOTE_STRONG"};

class TutorialNotes : public Testing::GameFixture {
protected:
    TutorialNotes() { Options.FirstScene = Korvex::GameOptions().FirstScene; }

    /// From the first launch to the mentor's words after the won battle, each tip done as it shows.
    void WinTheTutorialsBattle() {
        Testing::PassThePrologue(*this);
        Testing::ReachTheGate(*this);
        Testing::WinFromTheGate(*this);
        auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        ASSERT_TRUE(view) << "the tutorial's battle is gone";
        for (const std::string& note : ToldInTheTutorial) {
            ASSERT_TRUE(view->NoteTold(note)) << note << " was not told in the tutorial";
            if (view->NoteLeftUnread(note)) LeftUnread.insert(note);
        }
    }

    /// The first mission's battle, fought through the combat state, with its notes asked for as its marks would.
    void ExpectNothingToldAgainInTheFirstMission() {
        Play("fight Encounters/L0_R1_Progression_1_Priestess_Tutorial Themes/Forest by hand\nwait 8");
        auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        ASSERT_TRUE(view) << "no battle is shown";
        for (const std::string& note : ToldInTheTutorial) {
            if (LeftUnread.contains(note)) {
                EXPECT_FALSE(view->NoteTold(note)) << note << ", left unread, was told before its mark";
                EXPECT_TRUE(view->ExplainMarkOnce(note)) << note << ", left unread, is not told at its mark";
            }
            EXPECT_TRUE(view->NoteTold(note)) << note << " counts as untold in the first mission";
            EXPECT_FALSE(view->ExplainMarkOnce(note)) << note << " was told again in the first mission";
        }
        LeftUnread.clear();
    }

    /// The notes of `ToldInTheTutorial` that the tutorial took off the screen before they were read.
    std::set<std::string> LeftUnread;
};

TEST_F(TutorialNotes, ANoteToldInTheTutorialIsNotToldAgainInTheFirstMissionNorAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(WinTheTutorialsBattle());
    Play("read line\nread line\nwait object SkipCinematic within 20\ntap SkipCinematic\nwait state Hub within 60");
    ExpectNothingToldAgainInTheFirstMission();
    Play("relaunch\nwait state Hub within 60");
    ExpectNothingToldAgainInTheFirstMission();
}

// Closed while the mentor speaks, before the tutorial's end has made the save, the game goes on in the town at the next
// launch: the notes told on the way reach that save all the same, and those left unread do not.
TEST_F(TutorialNotes, ANoteToldInATutorialClosedBeforeItsSaveIsMadeIsNotToldAgain) {
    ASSERT_NO_FATAL_FAILURE(WinTheTutorialsBattle());
    Play("kill\nlaunch\nwait state Hub within 90");
    ExpectNothingToldAgainInTheFirstMission();
}

// A critical's note in German is long. Said on the first room's last blow, it is set aside by the room's change before
// it can be read, and told again by the gunslinger's critical at the gate, or by a later one when its turn there came
// too late; that second telling is the last: the criticals after it find the note told.
class TutorialNotesTold : public TutorialNotes {
protected:
    TutorialNotesTold() { Options.Application.Size = {1024, 768}; }
};

TEST_F(TutorialNotesTold, ANoteSetAsideBeforeItIsReadIsToldAgainOnceAndNotAThirdTime) {
    Testing::PassThePrologue(*this, "German");
    Play(R"(
        wait object Dialogue/Box/DragHere within 30
        wait 2.2
        drag hint
        wait 3
        tap hint
        wait 1
        tap hint
        wait object Dialogue/Box/Content within 30
        wait 3
        tap hint
        wait 1
        tap hint
        wait 8
        tap hint
        wait 1
        tap hint
        tap notes until Dialogue/Box/DragHere within 60
        wait 2
    )");
    auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    ASSERT_TRUE(view) << "the tutorial's battle is gone";
    const std::string note = Studio::Presentation::Localised("COMBAT_NOTE_CRITICAL");
    // At the gate the gunslinger's critical comes while the turn strip's note is read, and its note waits its turn
    // behind that one and the Mayoress's words, by her box; when its turn has not come before the last room, it has
    // stood on the screen once, and only a later critical tells it, never a quiet moment.
    const bool told = view->NoteTold("COMBAT_NOTE_CRITICAL");
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        ASSERT_NE(view->InfoText->PlainText(), note)
            << (told ? "the critical's note came a third time" : "the critical's note came with no critical");
    }
    if (!told) return;
    EXPECT_FALSE(view->ExplainMarkOnce("COMBAT_NOTE_CRITICAL")) << "a later critical tells its note a third time";
}

// Played by hand in German, the tutorial's gate and its last room bring the critical's, the weak spot's and the turn
// strip's notes. A note that has stood long enough to be read at a brisk pace, or under which the player pressed on,
// is not told again in the battle: it came back after a speaker's box or another note cut it short.
TEST_F(TutorialNotesTold, ANoteReadInTheTutorialsRoomsDoesNotComeAgain) {
    Testing::PassThePrologue(*this, "German");
    struct Telling {
        double Seen = 0;
        bool Showing = false;
        bool ActedUnder = false;
    };
    const std::vector<std::string> keys = {"HUD_TURN_ROUNDS_NOTE",        "COMBAT_NOTE_CRITICAL",
                                           "COMBAT_NOTE_STRONG",          "COMBAT_NOTE_WEAK",
                                           "COMBAT_NOTE_CRITICAL_STRONG", "COMBAT_NOTE_CRITICAL_WEAK"};
    std::map<std::string, Telling> tellings;
    std::set<std::string> toldAgain;
    const auto watch = [&](double seconds) {
        for (double waited = 0; waited < seconds; waited += Engine::Time().DeltaTime()) {
            Step();
            auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
            if (!view || !view->InfoText) continue;
            const float opacity = Engine::CanvasGroup::Opacity(view->InfoText->Owner());
            for (const std::string& key : keys) {
                const std::string note = Studio::Presentation::Localised(key);
                Telling& telling = tellings[note];
                const bool shows = view->InfoText->PlainText() == note && opacity > 0.05f;
                const double brisk = std::max(static_cast<double>(note.size()) / view->BriskCharactersPerSecond,
                                              static_cast<double>(view->ShortestReadingSeconds)) +
                                     0.2;
                if (shows && !telling.Showing && (telling.Seen >= brisk || telling.ActedUnder)) toldAgain.insert(key);
                if (shows && opacity >= 0.95f) telling.Seen += Engine::Time().DeltaTime();
                telling.Showing = shows;
            }
        }
    };
    // The player's taps under a note that has stood a glance's time go on past it.
    const auto act = [&](const std::string& script) {
        for (auto& [note, telling] : tellings)
            if (telling.Showing && telling.Seen >= 2.5) telling.ActedUnder = true;
        Play(script);
    };
    act("wait object Dialogue/Box/DragHere within 30\nwait 2.2\ndrag hint");
    watch(3);
    act("tap hint\nwait 1\ntap hint\nwait object Dialogue/Box/Content within 60");
    watch(3);
    act("tap hint\nwait 1\ntap hint");
    watch(8);
    act("tap hint\nwait 1\ntap hint");
    for (int second = 0; second < 60 && !Engine::Scenes().FindObject("Dialogue/Box/DragHere"); ++second) watch(1);
    for (const std::string& key : toldAgain) ADD_FAILURE() << key << " came again after it had been read";
}

// The same play: a tutorial box, such as the gunslinger's lesson at the gate, comes only once the note being read has
// been read or put away, and does not come up over it, where the player took the two for one note said twice.
TEST_F(TutorialNotesTold, NoTutorialBoxComesOverANoteBeingRead) {
    Testing::PassThePrologue(*this, "German");
    bool boxShown = false;
    // The note being read as the frame before ended: the box that comes sets it aside in the frame it comes in.
    std::string reading;
    std::set<std::string> cut;
    const auto watch = [&](double seconds) {
        for (double waited = 0; waited < seconds; waited += Engine::Time().DeltaTime()) {
            Step();
            auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
            auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
            const bool shown = dialogue && dialogue->IsBoxShown();
            if (shown && !boxShown && !reading.empty()) cut.insert(reading);
            boxShown = shown;
            const std::optional<std::string> note = view ? view->NoteBeingRead() : std::nullopt;
            reading = note && *note != view->NoteHeldFor() ? *note : "";
            // A note that says to tap it is tapped, as a player does once it has been read.
            if (view && view->NoteAsksForATap()) {
                Play("tap note within 30");
                reading.clear();
            }
        }
    };
    // The player taps what the hint shows, once its box has come, and again to strike.
    const auto strike = [&] {
        for (int frame = 0; frame < 60 * 60 && !boxShown; ++frame) watch(0.001);
        Play("tap hint");
        watch(1);
        Play("tap hint");
    };
    Play("wait object Dialogue/Box/DragHere within 30\nwait 2.2\ndrag hint");
    watch(3);
    strike();
    watch(4);
    strike();
    watch(8);
    strike();
    for (int second = 0; second < 60 && !Engine::Scenes().FindObject("Dialogue/Box/DragHere"); ++second) watch(1);
    ASSERT_TRUE(Engine::Scenes().FindObject("Dialogue/Box/DragHere")) << "the last room's hint did not come";
    for (const std::string& note : cut) ADD_FAILURE() << "a tutorial box came over the note being read: " << note;
}

// The gate's hint comes as soon as the room's title, which stands just above where the box comes, has faded: not over
// it, and not a while later, with the player left to wait on nothing.
TEST_F(TutorialNotes, TheGatesHintComesAsTheRoomsTitleHasGone) {
    Testing::PassThePrologue(*this);
    Play(R"(
        wait text "A looter in the square" within 20
        wait object Dialogue/Box/DragHere within 5
        wait 3
        drag from Hud/SafeArea/Parts/Attack to Fighter_vis_254 over 1.5
        wait no object Dialogue/Box/Content within 5
    )");
    const std::string title = Studio::Presentation::Localised("INFO_ROOM", 2, 3);
    std::optional<double> titleShown, titleGone, boxShown;
    for (int frame = 0; frame < 60 * 30 && !boxShown; ++frame) {
        Step();
        const auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
        const auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        if (!battle || !view || battle->CurrentRoomIndex != 1) continue;
        const bool titleUp = view->InfoText && view->InfoText->PlainText() == title &&
                             Engine::CanvasGroup::Opacity(view->InfoText->Owner()) >= 0.05f;
        const double now = Engine::Time().ScaledTime();
        if (titleUp && !titleShown) titleShown = now;
        if (!titleUp && titleShown && !titleGone) titleGone = now;
        if (Studio::Core::CoreManager::Dialogue()->IsBoxShown()) boxShown = now;
    }
    ASSERT_TRUE(titleShown) << "the room's title was not shown";
    ASSERT_TRUE(boxShown) << "the gate's hint did not come";
    ASSERT_TRUE(titleGone) << "the gate's hint came over the room's title";
    EXPECT_LT(*boxShown - *titleGone, 0.3) << "the gate's hint came a while after the room's title had gone";
}

}  // namespace
