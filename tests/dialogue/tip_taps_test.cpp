// The taps that a player makes while the tutorial's tips are up: each does what the screen shows, the first time.
#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/generic_actions.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "support/first_launch.h"

namespace {

using Studio::Core::CoreManager;
using namespace Studio::Dialogue;

class TipTaps : public Testing::GameDialogueFixture {
protected:
    Engine::Text& Body() { return *System().Box()->TutorialBodyText; }

    /// Whether the tip's words are drawn.
    bool TipShown() { return Body().IsActiveAndEnabled() && Body().Owner().ActiveInHierarchy(); }

    bool Paused() {
        const auto* canvas = Engine::Scenes().FindComponent<Korvex::Combat::CombatCanvas>();
        return canvas && canvas->IsPaused();
    }

    /// The battle's pause button, in the top right corner.
    static constexpr const char* ThePause = "tap at 0.9625 0.9375";

    void ReachTheFirstWalk() { Testing::ReachTheFirstWalk(*this); }
};

// A press beside the tip, on a button, was meant for the button: the pause opens at once over the gate's words, and not
// only on a second press; the words are still there when the battle goes on.
TEST_F(TipTaps, OnePressWhileATipIsUpDoesWhatItShows) {
    Testing::PassThePrologue(*this);
    Testing::ReachTheGate(*this);
    Play("wait 1");
    Play(ThePause);
    StepUntil("the pause to open", [this] { return Paused(); }, 1);
    Play(R"(
        tap Resume
        wait text "A deserter bars the street" within 5
    )");
}

// The hints stand in front of every screen, so a window that opens over what they show must put their hands away: the
// walk's moving hand is not drawn over the pause, and comes back when the battle goes on.
TEST_F(TipTaps, TheHandIsPutAwayWhileThePauseCoversTheBattle) {
    ReachTheFirstWalk();
    Play("expect object Dialogue/Box/DragHere/Icon");
    Play(ThePause);
    Play("wait text Paused within 3\nframes 2");
    EXPECT_FALSE(Engine::Scenes().FindObject("Dialogue/Box/DragHere/Icon")) << "the hand is drawn over the pause";
    EXPECT_TRUE(Engine::Scenes().FindObject("Dialogue/Box/DragHere")) << "the walk's hint ended with the pause";
    Play(R"(
        tap Resume
        frames 2
        expect object Dialogue/Box/DragHere/Icon
        drag hint within 5
        wait text "A foe in reach" within 5
    )");
}

// The tip's panel stands in front of every screen as the hands do, so its skip button would end the tutorial through
// the pause: the button is put away with the hand while the pause covers the battle, and comes back with it.
TEST_F(TipTaps, TheTipsSkipIsPutAwayWhileThePauseCoversTheBattle) {
    ReachTheFirstWalk();
    const auto skip = [] {
        for (const char* at : {"Top", "Bottom"}) {
            if (Engine::Scenes().FindObject(fmt::format("Dialogue/Box/Content/Tutorial/{}/Panel/SkipDialogue", at)))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(skip()) << "the walk's tip shows no skip";
    Play(ThePause);
    Play("wait text Paused within 3\nframes 2");
    EXPECT_FALSE(skip()) << "the tip's skip can be tapped through the pause";
    Play(R"(
        tap Resume
        frames 2
    )");
    EXPECT_TRUE(skip()) << "the tip did not come back with the battle";
    Play(R"(
        drag hint within 5
        wait text "A foe in reach" within 5
    )");
}

// The third room's tips stand beside the pause button and the ability's. No page of words is turned before the
// ability is tried: a press on the pause opens it at once, the tip does not stand over the pause, and the lesson is
// still there to be done when the battle goes on. The embers' words are read with a tap, which a press on the pause
// beside them makes: it opens the pause at once, and the words do not stand over it.
TEST_F(TipTaps, OnePressWhileATipIsTypedDoesWhatItShows) {
    Testing::PassThePrologue(*this);
    Testing::ReachTheGate(*this);
    const auto pauseBesideTheTip = [this](const char* line) {
        Play(fmt::format("wait text \"{}\" within 200", line));
        EXPECT_EQ(Body().MaxVisibleCharacters, Body().CharacterCount()) << "the line is typed out";
        // A glance at the words first, while the battle's controls fade in under the tip.
        Play("wait 0.5");
        Play(ThePause);
        StepUntil("the pause to open", [this] { return Paused(); }, 1);
        Play("frames 2");
        EXPECT_FALSE(TipShown()) << "the tip stands over the pause";
        Play("tap Resume\nframes 3");
        ASSERT_FALSE(Paused()) << "the press on Resume went to the tip";
    };
    Play("tap AutoPlay");
    {
        SCOPED_TRACE("the ability's words");
        pauseBesideTheTip("Every hero has an ability");
        EXPECT_FALSE(dynamic_cast<WaitForInputAction*>(System().CurrentAction())) << "the tip waits for a page turn";
        EXPECT_TRUE(TipShown()) << "the tip did not come back with the battle";
        EXPECT_TRUE(Body().PlainText().starts_with("Every hero has an ability")) << "the tip went on under the pause";
        Play(R"(
            drag hint within 5
            wait no object Dialogue/Box/DragHere within 2
        )");
    }
    {
        SCOPED_TRACE("the embers' words");
        pauseBesideTheTip("Mind the embers");
        // Read: the gunslinger's first turn by hand may bring a line of its own, but not these words again.
        StepUntil(
            "the embers' words to go",
            [this] { return !TipShown() || !Body().PlainText().starts_with("Mind the embers"); }, 1);
    }
}

}  // namespace

namespace {

using Korvex::Combat::BehaviourPlayerControl;
using Korvex::Combat::CombatSimulator;

/// The taps that a player makes beside a tip or a speaker's words, on what the words let through or name.
class PressesBesideTheWords : public TipTaps {
protected:
    CombatSimulator& Simulator() { return *Engine::Ref(Engine::Scenes().FindComponent<CombatSimulator>()); }

    BehaviourPlayerControl* Acting() {
        const auto& acting = Simulator().CurrentCombatEntity;
        return acting ? dynamic_cast<BehaviourPlayerControl*>(acting->Behaviour.get()) : nullptr;
    }

    /// The foe in the fight that stands fewest cells from the acting hero: the one the first lesson's blow can reach.
    auto NearestFoe() {
        const auto& acting = Simulator().CurrentCombatEntity;
        const Engine::Vec2i from = acting ? acting->CurrentCell->GridCoordinates() : Engine::Vec2i(0, 0);
        const auto cells = [&](const auto& enemy) {
            const Engine::Vec2i d = enemy->CurrentCell->GridCoordinates() - from;
            return std::abs(d.x) + std::abs(d.y);
        };
        auto nearest = Simulator().Enemies.end();
        for (auto it = Simulator().Enemies.begin(); it != Simulator().Enemies.end(); ++it) {
            if (*it && (*it)->InSimulation() &&
                (nearest == Simulator().Enemies.end() || cells(*it) < cells(*nearest))) {
                nearest = it;
            }
        }
        return nearest;
    }

    /// Where a finger lands on the figure, as fractions of the screen: on its chest.
    std::string OnTheFigure(const Korvex::Combat::KorvexEntityBase& figure) {
        const Engine::Camera* cam = CoreManager::Dialogue()->GetCurrentCamera();
        const Engine::Vec3 point =
            Engine::Ref(cam)->WorldToScreenPoint(figure.Owner().Position() + Engine::Vec3(0, 1, 0));
        const Engine::Vec2 screen(App().ScreenSize());
        return fmt::format("{} {}", point.x / screen.x, point.y / screen.y);
    }

    /// At the middle of the object, as fractions of the screen.
    std::string OnTheObject(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no object " + path);
        const Engine::Vec2 centre = Engine::RectTransform::Of(*object).ScreenRect().Center();
        const Engine::Vec2 screen(App().ScreenSize());
        return fmt::format("{} {}", centre.x / screen.x, centre.y / screen.y);
    }

    /// Follows the guide's finger from the town to the first mission's team, and embarks: the finger on Embark comes
    /// with the mentor's first word there.
    void EmbarkOnTheFirstMission() {
        Play("start from guide_at_team\nwait state Hub within 60\nwait no object LoadingScreen within 30");
        StepUntil(
            "the team screen's Embark",
            [this] {
                if (Engine::Scenes().FindObject("EmbarkButton")) {
                    return System().IsBoxShown() && !dynamic_cast<TextAction*>(System().CurrentAction());
                }
                if (Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand")) Play("tap hint");
                return false;
            },
            120);
        Play("tap at " + OnTheObject("EmbarkButton") + "\nwait state Combat within 10");
    }

    bool BoxShown() { return System().IsBoxShown(); }
};

// The embers' words wait for a tap, and the player taps a foe beside them: the tap reads the words and shows the way to
// the foe at once, as the same tap does with no words up, rather than only putting the words away.
TEST_F(PressesBesideTheWords, ATapOnAFoeBesideATipChoosesTheFoeAndClosesTheTip) {
    Testing::PassThePrologue(*this);
    Testing::ReachTheGate(*this);
    Play("tap AutoPlay\nwait text \"Every hero has an ability\" within 200");
    StepUntil(
        "the ability's drag to show",
        [this] {
            if (dynamic_cast<WaitForInputAction*>(System().CurrentAction())) Play("read line");
            return Engine::Scenes().FindObject("Dialogue/Box/DragHere") != nullptr;
        },
        20);
    Play("drag hint within 5\nwait text \"Mind the embers\" within 20");
    // The blow before the words is seen to land before the next hero takes the turn.
    BehaviourPlayerControl* control = nullptr;
    StepUntil(
        "a hero of the player's to wait for the player under the embers' words",
        [&] {
            control = Acting();
            return control && control->IsWaitingForInput();
        },
        10);
    for (const auto& foe : Simulator().Enemies) {
        if (foe && foe->InSimulation()) fmt::print("foe {} at {}\n", foe->Owner().Name(), OnTheFigure(*foe));
    }
    const auto& foe = **std::ranges::find_if(
        Simulator().Enemies, [](const auto& enemy) { return enemy && enemy->Owner().Name().starts_with("Pikeman"); });
    Play("tap at " + OnTheFigure(foe) + "\nframes 5");
    // The next hero's first turn may bring a line of its own, but the embers' words are gone.
    EXPECT_FALSE(BoxShown() && Body().PlainText().starts_with("Mind the embers")) << "the tip stayed up";
    EXPECT_EQ(control->CurrentlySelectedEntity(), &foe) << "the tap did not choose the foe";
}

// The mentor says to tap Embark when ready, and the player does so once his words are written out: the tap goes
// through his words and the instruction after them, and sets out at once. (A tap while they are typed only writes
// them out: see the typed lines' taps.)
TEST_F(PressesBesideTheWords, ATapOnWhatTheSpeakerAsksForDoesItAtOnce) {
    ReachTheMentorOnTheTeamScreen();
    StepUntil(
        "the mentor's words to be written out", [this] { return !dynamic_cast<TextAction*>(System().CurrentAction()); },
        10);
    Play("tap at " + OnTheObject("EmbarkButton") + "\nwait state Combat within 10");
}

// The mentor tells how a foe is tapped before the first walk of the first mission: a tap on a foe then shows the way
// to it at once, as it would with no words up.
TEST_F(PressesBesideTheWords, ATapOnAFoeWhileTheMentorTellsOfItChoosesTheFoe) {
    EmbarkOnTheFirstMission();
    Play("tap notes until text \"The hero under the bubble acts first\" within 60");
    StepUntil(
        "the mentor's words to be written out", [this] { return !dynamic_cast<TextAction*>(System().CurrentAction()); },
        10);
    BehaviourPlayerControl* control = Acting();
    ASSERT_TRUE(control) << "no hero of the player's acts under the mentor's words";
    StepUntil("the hero to wait for the player", [&] { return control->IsWaitingForInput(); }, 10);
    const auto foe = NearestFoe();
    ASSERT_NE(foe, Simulator().Enemies.end());
    Play("tap at " + OnTheFigure(**foe) + "\nframes 10");
    EXPECT_FALSE(BoxShown() && Body().PlainText().starts_with("The hero under the bubble")) << "the words stayed up";
    EXPECT_EQ(control->CurrentlySelectedEntity(), foe->Get()) << "the tap did not choose the foe";
}

// The mentor's praise after the first walk opens just as a player who has watched the hero stand taps the foe: a tap
// made before the box could be seen aims at the foe as it would with no box, and leaves the line to be read. One made
// once the box has been up a while is the box's own, and writes its line out.
TEST_F(PressesBesideTheWords, ATapOnAFoeJustAsTheMentorsBoxOpensAimsAtTheFoe) {
    struct Case {
        const char* when;
        double after;
        bool aims;
    };
    for (const Case& tap : {Case{"as the box opens", 0, true}, Case{"a moment after it opens", 0.2, true},
                            Case{"once it has been seen", 0.6, false}}) {
        SCOPED_TRACE(tap.when);
        Play(Testing::ToTheFirstBlow);
        StepUntil("the mentor's box to open", [this] { return BoxShown(); }, 10);
        BehaviourPlayerControl* control = Acting();
        ASSERT_TRUE(control) << "no hero of the player's acts as the mentor speaks";
        Wait(tap.after);
        const auto foe = NearestFoe();
        ASSERT_NE(foe, Simulator().Enemies.end());
        Play("tap at " + OnTheFigure(**foe) + "\nframes 5");
        if (tap.aims) {
            EXPECT_EQ(control->CurrentlySelectedEntity(), foe->Get()) << "the tap did not aim at the foe";
            ASSERT_TRUE(BoxShown()) << "the mentor's words went unread";
            EXPECT_LT(System().Box()->BodyText->MaxVisibleCharacters, System().Box()->BodyText->CharacterCount())
                << "the tap wrote the mentor's line out";
        } else {
            EXPECT_NE(control->CurrentlySelectedEntity(), foe->Get()) << "a tap on the seen box went past it";
            ASSERT_TRUE(BoxShown());
            EXPECT_EQ(System().Box()->BodyText->MaxVisibleCharacters, System().Box()->BodyText->CharacterCount())
                << "the tap did not write the line out";
        }
    }
}

// Before the mentor's first lesson the room's notes are read, and then he tells how a foe is tapped while his words
// are typed: a first tap on a foe in either moment shows the way to it at once, as it does once he has spoken, and
// his words stay whole until a tap of their own. A second tap on the foe, once they are written out, strikes.
TEST_F(PressesBesideTheWords, AFirstTapOnAFoeBeforeTheLessonShowsTheWayAndLeavesTheWords) {
    for (const bool typing : {false, true}) {
        SCOPED_TRACE(typing ? "while the mentor's words are typed" : "while the room's note is read");
        EmbarkOnTheFirstMission();
        Play(typing ? "tap notes until text \"The hero under the bubble acts first\" within 60\nwait 1"
                    : "wait text \"Rough ground\" within 30\nwait 1");
        ASSERT_EQ(BoxShown(), typing);
        BehaviourPlayerControl* control = Acting();
        ASSERT_TRUE(control && control->IsWaitingForInput()) << "no hero of the player's waits for the player";
        const auto foe = NearestFoe();
        ASSERT_NE(foe, Simulator().Enemies.end());
        Play("tap at " + OnTheFigure(**foe) + "\nframes 10");
        EXPECT_EQ(control->CurrentlySelectedEntity(), foe->Get()) << "the tap did not show the way to the foe";
        // The room's note says to tap it to go on, and the player who has read it does.
        if (!typing) Play("tap notes until text \"The hero under the bubble\" within 30");
        StepUntil(
            "the mentor's words to be written out",
            [this] { return BoxShown() && dynamic_cast<WaitForInputAction*>(System().CurrentAction()); }, 30);
        const std::string said = System().Box()->BodyText->PlainText();
        EXPECT_TRUE(said.starts_with("The hero under the bubble")) << said;
        EXPECT_TRUE(said.ends_with("again to strike.")) << "the mentor's words were cut: " << said;
        Play("wait 1\ntap at " + OnTheFigure(**foe) + "\nwait text \"Well done. A blow ends\" within 15");
    }
}

// The mentor's words on the first walk open as the hero stands ready again, and a player who knows what comes next
// presses her ability's button while the dialogue holds the taps for them, with nothing of the box in sight yet: the
// press arms the ability as the finger lifts, as a tap on it does once his words have been read.
TEST_F(PressesBesideTheWords, APressOnTheAbilityJustBeforeTheMentorsBoxOpensArmsIt) {
    Play(Testing::ToTheFirstBlow);
    StepUntil(
        "the step that shows the mentor's box",
        [&] { return BoxShown() || dynamic_cast<ShowBoxAction*>(System().CurrentAction()); }, 20);
    ASSERT_FALSE(BoxShown()) << "the box came at once: the case was not met";
    const Engine::Vec2 point =
        Engine::RectTransform::Of(*Engine::Scenes().FindObject("Hud/SafeArea/Parts/Ability")).ScreenRect().Center();
    App().Post({.Type = Engine::InputEvent::Kind::PointerMove, .Position = point});
    App().Post({.Type = Engine::InputEvent::Kind::PointerDown, .Position = point});
    StepUntil("the mentor's box", [this] { return BoxShown(); }, 2);
    Wait(0.1);
    App().Post({.Type = Engine::InputEvent::Kind::PointerUp, .Position = point});
    BehaviourPlayerControl* control = Acting();
    ASSERT_TRUE(control);
    StepUntil("the ability to be armed", [&] { return control->AbilityModeActive; }, 1);
}

}  // namespace
