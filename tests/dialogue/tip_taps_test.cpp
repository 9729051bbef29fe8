// The taps that a player makes while the tutorial's tips are up: each does what the screen shows, the first time.
#include "app/game.h"
#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/first_launch.h"

namespace {

using Studio::Core::CoreManager;
using namespace Studio::Dialogue;

class TipTaps : public Testing::GameFixture {
protected:
    TipTaps() { Options.FirstScene = Korvex::GameOptions().FirstScene; }

    DialogueSystem& System() {
        auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
        if (!system) throw std::runtime_error("no dialogue service");
        return *system;
    }

    Engine::Text& Body() { return *System().Box()->TutorialBodyText; }

    bool Typing() {
        const Engine::Text& body = Body();
        return dynamic_cast<TextAction*>(System().CurrentAction()) && body.IsActiveAndEnabled() &&
               body.MaxVisibleCharacters > 0 && body.MaxVisibleCharacters < body.CharacterCount();
    }

    /// Until the line that begins so is being typed, half written at most.
    void UntilTyping(const std::string& start) {
        StepUntil("the tip's line to be typed", [&] { return Typing() && Body().PlainText().starts_with(start); }, 300);
        ASSERT_LT(Body().MaxVisibleCharacters * 2, Body().CharacterCount()) << "the line was typed too fast to tap";
    }

    /// Where a tap lands on the tip's panel, as fractions of the screen.
    std::string OnThePanel() {
        const Engine::Rect panel = Engine::RectTransform::Of(*Body().Owner().Parent()).ScreenRect();
        const Engine::Vec2 screen(App().ScreenSize());
        const Engine::Vec2 point = (panel.Min + Engine::Vec2(panel.Size.x * 0.3f, panel.Size.y * 0.5f)) / screen;
        return fmt::format("{} {}", point.x, point.y);
    }

    bool Paused() {
        const auto* canvas = Engine::Scenes().FindComponent<Korvex::Combat::CombatCanvas>();
        return canvas && canvas->IsPaused();
    }

    /// The battle's pause button, in the top right corner.
    static constexpr const char* ThePause = "tap at 0.9625 0.9375";

    /// Past the prologue, to the first room's walk, with its hint's hand up.
    void ReachTheFirstWalk() {
        Testing::PassThePrologue(*this);
        Play(R"(
            wait text "A looter on the road" within 20
            wait object Dialogue/Box/DragHere within 5
            wait 1
        )");
    }
};

// A press on the tip's panel while its line is typed shows the whole line at once, and the tip stays to be read. A
// press beside the tip, on a button, was meant for the button: the pause opens at once over the gate's words, and not
// only on a second press; the words are still there when the battle goes on.
TEST_F(TipTaps, OnePressWhileATipIsUpDoesWhatItShows) {
    Testing::PassThePrologue(*this);
    Testing::ReachTheGate(*this);
    Play("wait 1");
    Play(ThePause);
    StepUntil("the pause to open", [this] { return Paused(); }, 1);
    Play(R"(
        tap Resume
        wait text "A deserter bars the gate" within 5
        tap AutoPlay
    )");

    // The first two rooms' words stand whole at once; the third room's are typed.
    UntilTyping("Every hero has an ability");
    Play("tap at " + OnThePanel() + "\nframes 3");
    EXPECT_EQ(Body().MaxVisibleCharacters, Body().CharacterCount()) << "the press did not show the whole line";
    EXPECT_TRUE(dynamic_cast<WaitForInputAction*>(System().CurrentAction())) << "the tip went before it was read";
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
        wait no object Dialogue/Box/Content within 5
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
        wait no object Dialogue/Box/Content within 5
    )");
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
    BehaviourPlayerControl* control = Acting();
    ASSERT_TRUE(control) << "no hero of the player's acts under the embers' words";
    StepUntil("the hero to wait for the player", [&] { return control->IsWaitingForInput(); }, 10);
    for (const auto& foe : Simulator().Enemies) {
        if (foe && foe->InSimulation()) fmt::print("foe {} at {}\n", foe->Owner().Name(), OnTheFigure(*foe));
    }
    const auto& foe = **std::ranges::find_if(
        Simulator().Enemies, [](const auto& enemy) { return enemy && enemy->Owner().Name().starts_with("Pikeman"); });
    Play("tap at " + OnTheFigure(foe) + "\nframes 5");
    EXPECT_FALSE(BoxShown()) << "the tip stayed up";
    EXPECT_EQ(control->CurrentlySelectedEntity(), &foe) << "the tap did not choose the foe";
}

// The mentor says to tap Embark when ready, and the player does so while he still speaks: the tap goes through his
// words and the instruction after them, and sets out at once.
TEST_F(PressesBesideTheWords, ATapOnWhatTheSpeakerAsksForDoesItAtOnce) {
    Play("start from guide_at_team\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    StepUntil(
        "the mentor to speak on the team screen",
        [this] {
            if (Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand")) Play("tap hint");
            return System().IsBoxShown() && System().Box()->HubBodyText &&
                   System().Box()->HubBodyText->PlainText().starts_with("Two of you");
        },
        120);
    ASSERT_TRUE(dynamic_cast<TextAction*>(System().CurrentAction())) << "the words were not being typed";
    Play("tap at " + OnTheObject("EmbarkButton") + "\nwait state Combat within 10");
}

}  // namespace
