// A tap while a speaker's line is still being typed writes the whole line out and waits there: the player who taps to
// read faster never loses the end of a line, wherever the finger lands. Once it is written out, a tap on what the line
// asks for does it.
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/generic_actions.h"
#include "engine/application/application.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/typesetting/text_layout.h"
#include "state/state_manager.h"
#include "world/map/screen/map_mission_popup.h"

namespace {

using namespace Studio::Dialogue;

class TypedLineTaps : public Testing::GameDialogueFixture {
protected:
    Engine::Text& Body() { return *System().Box()->HubBodyText; }

    Engine::Vec2 Centre(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no object " + path);
        return Engine::RectTransform::Of(*object).ScreenRect().Center();
    }

    /// Up to the mentor's words on the team screen, while their first letters are being typed.
    void ReachTheTypedLine() {
        ReachTheMentorOnTheTeamScreen();
        Step(3);
        ASSERT_TRUE(dynamic_cast<TextAction*>(System().CurrentAction())) << "the words are not being typed";
        ASSERT_LT(Body().MaxVisibleCharacters, Body().CharacterCount()) << "the line is written out already";
    }

    /// Whether a mark's part of that name shows: its chevron, which says that a tap goes on, or the small hand that
    /// says that the line waits for what the big one shows.
    bool MarkShown(const char* part) {
        const auto& marks = System().Box()->NextMarks;
        if (marks.empty()) throw std::runtime_error("no marks on the box");
        return std::ranges::any_of(marks, [part](const auto& mark) {
            const Engine::SceneObject* shown = mark ? mark->FindChild(part) : nullptr;
            return shown && shown->ActiveInHierarchy();
        });
    }
    bool NextMarkShown() { return MarkShown("Chevron"); }
    bool GestureShown() { return MarkShown("Gesture"); }

    /// Until the box no longer shows that line: the dialogue went on from it.
    void AwaitGoingOnFrom(const std::string& line, const std::string& what) {
        StepUntil(
            what,
            [&] {
                const Engine::Text* shown = System().Box()->BodyText.Get();
                return !System().IsBoxShown() || !shown || !shown->Owner().ActiveInHierarchy() ||
                       shown->PlainText() != line;
            },
            5);
    }
};

// Wherever the tap lands, on the words, beside them, or on the very button that the line asks for, it writes the line
// out and the dialogue stays on it: the mentor's words stay until Embark is tapped, and only a tap made then sets out.
TEST_F(TypedLineTaps, ATapDuringTypingShowsTheWholeLineAndWaits) {
    const std::vector<std::pair<const char*, std::function<Engine::Vec2()>>> cases = {
        {"on the words", [this] { return Centre("Dialogue/Box/Content/Hub/Body"); }},
        {"beside the words", [this] { return Engine::Vec2(App().ScreenSize()) * Engine::Vec2(0.4f, 0.8f); }},
        {"on Embark, which the line asks for", [this] { return Centre("EmbarkButton"); }},
    };
    for (const auto& [where, point] : cases) {
        SCOPED_TRACE(where);
        ReachTheTypedLine();
        const Engine::Vec2 at = point();
        const std::string state = Studio::StateManagement::StateManager::CurrentState().Name();
        EXPECT_FALSE(NextMarkShown()) << "the mark shows while the line types";
        EXPECT_FALSE(GestureShown()) << "the small hand shows while the line types";
        TapInOneFrame(at);
        Step(90);
        // The line waits for Embark, which its hint points at, and not for a tap that goes on.
        const auto* wait = dynamic_cast<const EventWaitAction*>(System().CurrentAction());
        ASSERT_TRUE(wait && !wait->AllowedInputObjects.empty()) << "the line does not wait for a named object";
        EXPECT_FALSE(NextMarkShown()) << "the mark shows while the line waits for Embark";
        EXPECT_TRUE(GestureShown()) << "the written-out line does not say that it waits for the finger's tap";
        EXPECT_EQ(Body().MaxVisibleCharacters, Body().CharacterCount()) << "the line is not written out";
        EXPECT_TRUE(Body().PlainText().ends_with("when you are ready.")) << Body().PlainText();
        EXPECT_TRUE(System().IsBoxShown()) << "the words were put away";
        EXPECT_EQ(Studio::StateManagement::StateManager::CurrentState().Name(), state)
            << "the tap went on past the line";
    }
    // A tap on Embark once the line is written out sets out.
    TapInOneFrame(Centre("EmbarkButton"));
    Play("wait state Combat within 10");
}

// A finger held on a hero's trait icon while the mentor's line types writes the line out and has the icon explained, as
// a hold on it does once the line is written: the bubble changes nothing of the step, which waits for Embark as before.
// A quick tap there only writes the line out.
TEST_F(TypedLineTaps, AHoldOnATraitIconWhileALineTypesExplainsTheIconToo) {
    using Kind = Engine::InputEvent::Kind;
    for (const double held : {1.0, 0.0}) {
        SCOPED_TRACE(held > 0 ? "held" : "tapped");
        ReachTheTypedLine();
        const std::string state = Studio::StateManagement::StateManager::CurrentState().Name();
        const Engine::Vec2 at = Centre("EmbarkRoot/Embark/Slots/Slot0/Hero/Alignment");
        App().Post({.Type = Kind::PointerMove, .Position = at});
        App().Post({.Type = Kind::PointerDown, .Position = at});
        Step();
        if (held > 0) Wait(held);
        App().Post({.Type = Kind::PointerUp, .Position = at});
        Step(30);
        EXPECT_EQ(Body().MaxVisibleCharacters, Body().CharacterCount()) << "the line is not written out";
        const auto* wait = dynamic_cast<const EventWaitAction*>(System().CurrentAction());
        EXPECT_TRUE(wait && !wait->AllowedInputObjects.empty()) << "the line no longer waits for Embark";
        EXPECT_EQ(Studio::StateManagement::StateManager::CurrentState().Name(), state);
        Play(held > 0 ? "expect text \"Might: beats Order.\"" : "expect no text \"Might: beats Order.\"");
        Play("expect no text \"Not yet: first do what the guide asks\"");
        Wait(4);
    }
}

// A tap while a line is typed writes it out, and the whole line then stays until a tap made after it: also when the
// finger is lifted only once the last letters have come, as a tap near the end of a line is, on a speaker's second
// line as on the first, and when a second tap follows at once, as a double tap or a finger that bounces makes it: the
// letters that the first tap brought have not been read yet. The moment counts from the first tap's end, also when the
// line came to its end while the finger was down. A tap made later goes on.
TEST_F(TypedLineTaps, ATapWhileALineTypesLeavesItWholeUntilTheNextTap) {
    using Kind = Engine::InputEvent::Kind;
    struct Case {
        const char* What;
        /// How many letters are still to come when the finger presses, and how long it is held.
        int LettersLeft;
        double Held;
        /// The welcome's second line, which its speaker says after a tap on the first, rather than its first.
        bool Second = false;
        /// Seconds after the finger lifts that it taps again; none for a single tap.
        std::optional<double> Again = std::nullopt;
        /// Seconds after the line begins to type that the finger presses, in place of the letters left.
        std::optional<double> Into = std::nullopt;
    };
    for (const auto& [what, lettersLeft, held, second, again, into] : std::initializer_list<Case>{
             {"pressed and lifted at once, half way", -1, 0},
             {"pressed with two letters to come, lifted after them", 2, 0.25},
             {"on the second line, pressed and lifted at once, near its end", 20, 0, true},
             {"on the second line, tapped twice in quick succession, half way", -1, 0, true, 0.12},
             {"tapped twice, the second tap a moment later", -1, 0, false, 0.25},
             {"pressed with two letters to come, lifted after them, and tapped again at once", 2, 0.25, false, 0.12},
             {"pressed and lifted as the last letter shows, and tapped again at once", 2, 0, false, 0.1},
             {"pressed and lifted at once, 0.3 s into the line", -1, 0, false, std::nullopt, 0.3},
             {"on the second line, pressed and lifted at once, 0.3 s into it", -1, 0, true, std::nullopt, 0.3},
         }) {
        SCOPED_TRACE(what);
        Play("start from default\nwait state Hub within 60\nwait no object LoadingScreen within 30");
        if (second) Play("read line");
        StepUntil(
            "the welcome's line to type",
            [this] { return dynamic_cast<TextAction*>(System().CurrentAction()) && Body().CharacterCount() > 0; }, 20);
        const int count = Body().CharacterCount();
        const int pressAt = lettersLeft < 0 ? count / 2 : count - lettersLeft;
        if (into)
            Wait(*into);
        else
            StepUntil("the letters to come", [&] { return Body().MaxVisibleCharacters >= pressAt; }, 20);
        ASSERT_TRUE(dynamic_cast<TextAction*>(System().CurrentAction())) << "the line was written out already";
        const std::string line = Body().PlainText();
        const Engine::Vec2 at = Centre("Dialogue/Box/Content/Hub/Body");
        App().Post({.Type = Kind::PointerMove, .Position = at});
        App().Post({.Type = Kind::PointerDown, .Position = at});
        Step();
        if (held > 0) Wait(held);
        EXPECT_TRUE(held == 0 || !dynamic_cast<TextAction*>(System().CurrentAction()))
            << "the line was still typing when the finger was lifted";
        App().Post({.Type = Kind::PointerUp, .Position = at});
        Step();
        if (again) {
            Wait(*again);
            TapInOneFrame(at);
        }
        Wait(2);
        EXPECT_TRUE(dynamic_cast<const WaitForInputAction*>(System().CurrentAction())) << "the line went on";
        EXPECT_TRUE(System().IsBoxShown()) << "the words were put away";
        EXPECT_EQ(Body().PlainText(), line) << "another line shows";
        EXPECT_EQ(Body().MaxVisibleCharacters, Body().CharacterCount()) << "the line is not written out";
        EXPECT_TRUE(NextMarkShown()) << "the written-out line shows no mark to go on";
        // The next tap goes on from it.
        TapInOneFrame(at);
        // The box may show a tip next, written in the tip's own lines.
        AwaitGoingOnFrom(line, "the next tap to go on");
    }
}

// A press that comes just as a line's last letters do was meant to hurry the line, and the player has not read it yet:
// it does not go on. A tap a moment later does. On a loaded machine a frame lasts longer than that moment, and the
// frame that writes the last letters is seen only once it is drawn: a press that the next frame finds was made while
// the line still typed on the screen, as the speaker's last line over a won mission's results was tapped to the end.
TEST_F(TypedLineTaps, APressJustAsALineIsWrittenOutDoesNotGoOnFromIt) {
    for (const double frame : {1.0 / 30.0, 0.4}) {
        SCOPED_TRACE(frame > 0.1 ? "slow frames" : "frames at their usual pace");
        FrameSeconds = 1.0 / 30.0;
        Play("start from default\nwait state Hub within 60\nwait no object LoadingScreen within 30");
        StepUntil(
            "the welcome's line to type",
            [this] { return dynamic_cast<TextAction*>(System().CurrentAction()) && Body().CharacterCount() > 0; }, 20);
        FrameSeconds = frame;
        StepUntil(
            "the line to be written out by itself",
            [this] { return dynamic_cast<WaitForInputAction*>(System().CurrentAction()) != nullptr; }, 30);
        const std::string line = Body().PlainText();
        const Engine::Vec2 at = Centre("Dialogue/Box/Content/Hub/Body");
        TapInOneFrame(at);
        FrameSeconds = 1.0 / 30.0;
        Wait(1);
        EXPECT_TRUE(dynamic_cast<const WaitForInputAction*>(System().CurrentAction())) << "the press went on";
        EXPECT_EQ(Body().PlainText(), line) << "another line shows";
        TapInOneFrame(at);
        AwaitGoingOnFrom(line, "a tap a moment later to go on");
    }
    FrameSeconds = 1.0 / 30.0;
}

// The mark that a tap goes on stands where the reader's eye ends: just after the last word of the written-out line, on
// its last line, clear of it as far as it is nudged back, and not off in the corner where it reads as more to come.
TEST_F(TypedLineTaps, TheMarkToGoOnStandsJustAfterTheLastWord) {
    Play("start from default\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    const Engine::Text& body = Body();
    const Engine::RectTransform& lines = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(body.Owner()));
    Engine::Rect drawn;
    float scale = 1, em = 0, wordEnd = 0, baseline = 0;
    // The first of the welcome's lines whose last line leaves room after its last word: one that runs to the edge
    // shows the mark in the corner instead.
    for (int line = 0;; ++line) {
        ASSERT_LT(line, 3) << "no line of the welcome leaves room to show the mark after it";
        if (line > 0) TapInOneFrame(Centre("Dialogue/Box/Content/Hub/Body"));
        StepUntil(
            "the welcome's next line to wait for a tap",
            [this] { return dynamic_cast<WaitForInputAction*>(System().CurrentAction()) != nullptr; }, 30);
        Step(2);
        ASSERT_TRUE(NextMarkShown());
        drawn = lines.ScreenRect();
        scale = drawn.Size.x / lines.Size().x;
        const Engine::PlacedCharacter& last = body.Layout().Characters.back();
        em = body.Layout().FontSize * scale;
        wordEnd = drawn.Min.x + (last.Pen.x + last.Advance) * scale;
        baseline = drawn.Min.y + last.Pen.y * scale;
        if (wordEnd < drawn.Max().x - 3 * em) break;
    }
    const Engine::SceneObject* mark = nullptr;
    for (const auto& candidate : System().Box()->NextMarks)
        if (candidate && candidate->ActiveInHierarchy()) mark = candidate.Get();
    ASSERT_TRUE(mark);
    const Engine::Rect at = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*mark)).ScreenRect();
    const float reach = 5 * scale;
    EXPECT_GT(at.Min.x - reach, wordEnd) << "the mark, nudged back, touches the last word";
    EXPECT_LT(at.Min.x - wordEnd, 1.5f * em) << "the mark stands apart from the last word";
    EXPECT_GT(at.Center().y, baseline - 0.25f * em) << "the mark stands below the last line";
    EXPECT_LT(at.Center().y, baseline + 0.9f * em) << "the mark stands above the last line";
}

// Written out, a line that says what to tap takes that tap at its word: in the first mission, the mentor's words on how
// a turn ends name End turn, and one tap on it puts the words away and ends the hero's turn.
TEST_F(TypedLineTaps, OneTapOnWhatAWrittenLineNamesEndsTheLineAndDoesIt) {
    ReachTheTypedLine();
    Play("wait object Dialogue/Box/TapHere within 10\ntap hint");
    StrikeAsTheFingerShows();
    StepUntil(
        "the words on a turn's end to be written out and wait",
        [this] { return dynamic_cast<const WaitForInputAction*>(System().CurrentAction()) != nullptr; }, 10);
    const auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
    ASSERT_TRUE(battle);
    const Engine::Ref<Korvex::Combat::KorvexEntityBase> walker = battle->CurrentCombatEntity;
    ASSERT_TRUE(walker);
    TapInOneFrame(Centre("Hud/SafeArea/Parts/EndTurn/Look/Disc"));
    StepUntil("the words to go", [this] { return !System().IsBoxShown(); }, 5);
    StepUntil("the turn to pass on", [&] { return battle->CurrentCombatEntity.Get() != walker.Get(); }, 5);
}

// The mentor's last line on the hero's page, once a level is bought, holds the taps only until it is read: after it
// every button is the player's again, so one tap on a button beside it puts the words away and presses the button,
// the back arrow that the line names or any other, as Ascend.
TEST_F(TypedLineTaps, OneTapOnAButtonBesideTheLastLineEndsTheLineAndPressesIt) {
    const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
        {"InspectRoot/InspectScreen/Header/BackButton",
         [] { return Studio::StateManagement::StateManager::CurrentState().Name() == "Barracks"; }},
        {"InspectRoot/InspectScreen/Body/Sheet/Progress/LevelUpRow/Ascend",
         [] {
             const Engine::SceneObject* popup = Engine::Scenes().FindObject("AscendPopup");
             return popup && popup->ActiveInHierarchy();
         }},
    };
    for (const auto& [button, pressed] : cases) {
        SCOPED_TRACE(button);
        Play(Testing::ToTheBarracks);
        Play(Testing::ToTheLevelBought);
        StepUntil(
            "the mentor's last line to wait for a tap",
            [this] {
                const Engine::Text* body = System().IsBoxShown() ? System().Box()->BodyText.Get() : nullptr;
                return body && body->PlainText().starts_with("Well done: a new level") &&
                       dynamic_cast<const WaitForInputAction*>(System().CurrentAction());
            },
            20);
        Wait(1);
        TapInOneFrame(Centre(button));
        StepUntil("the words to go", [this] { return !System().IsBoxShown(); }, 5);
        StepUntil("the button to answer the same tap", pressed, 5);
    }
}

// In the battle too, a quick tap while the mentor's line on the first blow types writes it out and waits there,
// wherever it lands: on his words, on the bare field, on the hero who struck, on a foe, or on End turn, which the line
// names and which a tap on it once written out presses. Only a tap made later goes on.
TEST_F(TypedLineTaps, AQuickTapInTheBattleWhileALineTypesLeavesItWhole) {
    const auto* battle = static_cast<const Korvex::Combat::CombatSimulator*>(nullptr);
    const auto figure = [&](bool foe) {
        const auto& side = foe ? battle->Enemies : battle->Players;
        const auto* cell = side.at(0)->OccupiedCell();
        const Engine::Camera* cam = System().GetCurrentCamera();
        if (!cell || !cam) throw std::runtime_error("no figure in sight");
        return Engine::Vec2(cam->WorldToScreenPoint(cell->WorldPosition + Engine::Vec3(0, 1, 0)));
    };
    const std::vector<std::pair<const char*, std::function<Engine::Vec2()>>> cases = {
        {"on the words", [this] { return Centre("Dialogue/Box/Content/Combat/Body"); }},
        {"on the bare field", [this] { return Engine::Vec2(App().ScreenSize()) * Engine::Vec2(0.08f, 0.55f); }},
        {"on the hero", [&] { return figure(false); }},
        {"on a foe", [&] { return figure(true); }},
        {"on End turn, which the line names", [this] { return Centre("Hud/SafeArea/Parts/EndTurn/Look/Disc"); }},
    };
    for (const auto& [where, point] : cases) {
        SCOPED_TRACE(where);
        Play(Testing::ToTheFirstBlow + "wait text \"Well done: a foe is in reach\" within 10");
        battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
        ASSERT_TRUE(battle);
        const Engine::Text& body = *System().Box()->CombatBodyText;
        StepUntil("a few words to be typed", [&] { return body.MaxVisibleCharacters > 20; }, 5);
        ASSERT_TRUE(dynamic_cast<TextAction*>(System().CurrentAction())) << "the line was written out already";
        ASSERT_LT(body.MaxVisibleCharacters, body.CharacterCount());
        const std::string line = body.PlainText();
        TapInOneFrame(point());
        Wait(2);
        EXPECT_TRUE(System().IsBoxShown()) << "the words were put away";
        EXPECT_TRUE(dynamic_cast<const WaitForInputAction*>(System().CurrentAction())) << "the line went on";
        EXPECT_EQ(body.PlainText(), line) << "another line shows";
        EXPECT_EQ(body.MaxVisibleCharacters, body.CharacterCount()) << "the line is not written out";
    }
}

// On the war map the mentor's first line is read with the finger resting on the counter that it speaks of, and a tap
// anywhere goes on from it, as from any written-out line: its mark says so, beside the finger.
TEST_F(TypedLineTaps, ALineReadWithAFingerOnWhatItSpeaksOfShowsItsMark) {
    Play(Testing::StartInTheTown("guide_at_map") + Testing::TapTheFinger(10, 1.5) + "wait state Campaign within 20");
    StepUntil(
        "the mentor's first line to wait for a tap",
        [this] { return dynamic_cast<WaitForInputAction*>(System().CurrentAction()) != nullptr; }, 30);
    Step(2);
    const auto* finger = System().Box()->TapHere.Get();
    ASSERT_TRUE(finger && finger->Owner().ActiveInHierarchy()) << "no finger rests on the counter";
    EXPECT_TRUE(NextMarkShown()) << "the line goes on at a tap, and nothing says so";
    EXPECT_FALSE(GestureShown()) << "the line goes on at a tap, and its mark says it waits for the finger";
}

// On the war map, once both story missions are won, the mentor speaks of the region's master with the finger on its
// marker from his first letter, and the written-out line waits for the tap there: its mark is the small hand, not the
// chevron that a tap on the box would answer.
TEST_F(TypedLineTaps, ALineThatWaitsForTheMarkerItNamesSaysSoWithTheHand) {
    Play(Testing::StartInTheTown("guide_at_region_master") +
         "wait object Dialogue/Box/TapHere within 10\nwait 1\n"
         "tap NavBar/Campaign\nwait state Campaign within 30");
    StepUntil(
        "the mentor's words on the region's master to type",
        [this] { return dynamic_cast<TextAction*>(System().CurrentAction()) && Body().MaxVisibleCharacters > 0; }, 30);
    const auto* finger = System().Box()->TapHere.Get();
    EXPECT_TRUE(finger && finger->Owner().ActiveInHierarchy()) << "the finger waits for the words to be written out";
    EXPECT_FALSE(GestureShown() || NextMarkShown()) << "a mark shows while the line types";
    StepUntil(
        "the words to be written out",
        [this] { return dynamic_cast<const EventWaitAction*>(System().CurrentAction()) != nullptr; }, 30);
    Step(2);
    ASSERT_NE(Body().PlainText().find("master of this region"), std::string::npos) << Body().PlainText();
    EXPECT_TRUE(GestureShown()) << "the written-out line does not say that it waits for the finger's tap";
    EXPECT_FALSE(NextMarkShown()) << "the line shows the chevron, which a tap on the box does not answer";
}

// On the team screen the mentor's long line on the places ends at the tap on the empty place that it names. A player
// who writes it out and taps the place at once still reads it: the line stays beside the heroes that open, takes no
// tap of its own, and goes at the next tap, which lands where it was made, or once it has been read.
TEST_F(TypedLineTaps, ALineWhoseStepIsDoneAtOnceStaysUntilReadOrTheNextTap) {
    for (const bool tapped : {true, false}) {
        SCOPED_TRACE(tapped ? "put away by a tap" : "left to be read");
        Play(Testing::StartInTheTown("guide_before_every_place") + Testing::TapTheFinger(20) +
             "wait state Campaign within 20\n" + Testing::TapTheFinger(20, 1) +
             "wait object Mission within 5\nwait 1\ntap SelectTeam\nwait state Embark within 20\n");
        StepUntil(
            "the mentor's words on the places to type",
            [this] {
                return dynamic_cast<TextAction*>(System().CurrentAction()) && Body().MaxVisibleCharacters > 0 &&
                       Body().PlainText().starts_with("Every place wants a hero");
            },
            30);
        TapInOneFrame(Centre("Dialogue/Box/Content/Hub/Body"));
        const std::string line = Body().PlainText();
        Wait(0.6);
        TapInOneFrame(Centre("EmbarkRoot/Embark/Slots/Slot2"));
        StepUntil(
            "the heroes to choose from to open",
            [] {
                const Engine::SceneObject* tray = Engine::Scenes().FindObject("EmbarkRoot/Embark/Tray");
                return tray && tray->ActiveInHierarchy();
            },
            5);
        const double opened = Engine::Time().UnscaledTime();
        Wait(1);
        ASSERT_TRUE(System().IsBoxShown()) << "the line went with the tap on the place, before it could be read";
        EXPECT_EQ(Body().PlainText(), line);
        EXPECT_TRUE(Body().Owner().ActiveInHierarchy());
        if (tapped) {
            Wait(1);
            TapInOneFrame(Centre("EmbarkRoot/Embark/Mission/Objective"));
            StepUntil("the line to go at the next tap", [this] { return !System().IsBoxShown(); }, 0.5);
        } else {
            const double reading = static_cast<double>(line.size()) / System().Box()->CharactersReadPerSecond;
            StepUntil("the line to go once read", [this] { return !System().IsBoxShown(); }, reading + 1);
            EXPECT_GE(Engine::Time().UnscaledTime() - opened, reading * 0.8) << "the line went before it was read";
        }
    }
}

}  // namespace
