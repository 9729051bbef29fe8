// The taps that a player makes while the tutorial's tips are up: each does what the screen shows, the first time.
#include "app/game.h"
#include "combat/hud/canvas/combat_canvas.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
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
