// A speaker's line whose step the player does at once, by tapping what it names while it types or as soon as it is
// written out, is still read whole: the tap while it types only writes it out, and the tap that then opens what it
// asks for leaves it in sight beside what opened, however the press and the release of that tap fall into frames.
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/application/application.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"

namespace {

using namespace Studio::Dialogue;

class LineKeptAfterItsStep : public Testing::GameDialogueFixture {
protected:
    Engine::Vec2 Centre(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no object " + path);
        return Engine::RectTransform::Of(*object).ScreenRect().Center();
    }

    bool Shown(const std::string& path) {
        const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        return object && object->ActiveInHierarchy();
    }

    /// A tap whose press and release come in one frame, as a mouse's quick click does in a window, or in two.
    void Tap(Engine::Vec2 at, bool oneFrame) {
        if (oneFrame) {
            TapInOneFrame(at);
            return;
        }
        using Kind = Engine::InputEvent::Kind;
        App().Post({.Type = Kind::PointerMove, .Position = at});
        App().Post({.Type = Kind::PointerDown, .Position = at});
        Step();
        App().Post({.Type = Kind::PointerUp, .Position = at});
        Step();
    }

    /// From a team with a place still empty, following the finger to the team screen, up to the mentor's words on
    /// its places while their first letters are typed.
    void ReachTheTypedLineOnThePlaces() {
        Play(Testing::StartInTheTown("guide_before_every_place") + Testing::TapTheFinger(20) +
             "wait state Campaign within 20\n" + Testing::TapTheFinger(20, 1) +
             "wait object Mission within 5\nwait 1\ntap SelectTeam\nwait state Embark within 20\n");
        StepUntil(
            "the mentor's words on the places to type",
            [this] {
                const Engine::Text* body = System().IsBoxShown() ? System().Box()->HubBodyText.Get() : nullptr;
                return body && dynamic_cast<TextAction*>(System().CurrentAction()) &&
                       body->PlainText().starts_with("Every place wants a hero") && body->MaxVisibleCharacters > 40;
            },
            20);
    }
};

TEST_F(LineKeptAfterItsStep, TheMentorsWordsOnThePlacesStayBesideTheHeroesOpenedWhileTheyWereTyped) {
    for (const bool oneFrame : {true, false}) {
        SCOPED_TRACE(oneFrame ? "each tap pressed and lifted in one frame" : "each tap lifted a frame later");
        ReachTheTypedLineOnThePlaces();
        Engine::Text& body = *System().Box()->HubBodyText;
        const Engine::Vec2 place = Centre("EmbarkRoot/Embark/Slots/Slot2");
        // The first tap on the empty place, while the words type, writes them out and opens nothing.
        Tap(place, oneFrame);
        Step(10);
        EXPECT_FALSE(Shown("EmbarkRoot/Embark/Tray")) << "a tap while the words typed opened the heroes to choose from";
        EXPECT_EQ(body.MaxVisibleCharacters, body.CharacterCount()) << "the words are not written out";
        const std::string line = body.PlainText();
        // The next one, at once, opens the heroes, and the words stay whole beside them.
        Wait(0.6);
        Tap(place, oneFrame);
        StepUntil("the heroes to choose from to open", [this] { return Shown("EmbarkRoot/Embark/Tray"); }, 3);
        for (const double after : {0.2, 3.0}) {
            Wait(after);
            SCOPED_TRACE(fmt::format("{} s after the heroes opened", after));
            EXPECT_TRUE(Shown("Dialogue/Box/Content")) << "the words went as the heroes opened";
            EXPECT_EQ(body.PlainText(), line);
            EXPECT_EQ(body.MaxVisibleCharacters, body.CharacterCount());
        }
        // A tap made after they came goes where it lands, and lets them go.
        Tap(Centre("EmbarkRoot/Embark/Mission/Objective"), oneFrame);
        StepUntil("the words to go at the next tap", [this] { return !Shown("Dialogue/Box/Content"); }, 2);
    }
}

/// A line kept after its step over the window that the step opened, at each of the three shapes.
class LineKeptOverItsWindow : public Testing::GameDialogueFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    LineKeptOverItsWindow() { Options.Application.Size = GetParam(); }

    static Engine::Rect RectOf(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no " + path + " is shown");
        return Engine::RectTransform::Of(*object).ScreenRect();
    }

    static bool Shown(const std::string& path) {
        const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        return object && object->ActiveInHierarchy();
    }
};

// The mentor's words on the region's master stay to be read once his finger has opened the master's card. Where the
// screen has room beside the card, as at 21:9, the card steps aside and the words stand clear of it, frame and all;
// on any screen they stand over none of its words and none of its buttons.
TEST_P(LineKeptOverItsWindow, TheMentorsWordsOnTheRegionsMasterLeaveItsCardInSight) {
    Play(Testing::StartInTheTown("guide_at_region_master") + R"(
        tap NavBar/Campaign
        wait state Campaign within 30
        wait text "master of this region" within 20
        wait object Dialogue/Box/Content/Hub/Next/Gesture within 20
        wait 1
        tap hint
        wait object Mission/Window within 3
        wait 1
    )");
    ASSERT_TRUE(Shown("Dialogue/Box/Content")) << "the words went as the card opened";
    const Engine::RectTransform* shown = System().Box()->ShownPanel();
    ASSERT_TRUE(shown);
    const Engine::Rect panel = shown->ScreenRect();
    const Engine::Rect card = RectOf("Mission/Window");
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    if (screen.x * 9 > screen.y * 16 + 1) {
        const float bleed = 40 * card.Size.x / 1480;
        const Engine::Rect drawn{card.Min - Engine::Vec2(bleed), card.Size + Engine::Vec2(2 * bleed)};
        EXPECT_FALSE(Testing::Overlap(panel, drawn))
            << "the words " << Testing::Show(panel) << " stand over the card " << Testing::Show(drawn);
    }
    for (const char* button : {"Mission/Window/Buttons/SelectTeam", "Mission/Window/CloseButton"}) {
        if (!Shown(button)) continue;
        EXPECT_FALSE(Testing::Overlap(panel, RectOf(button))) << "the words stand over " << button;
    }
    Engine::SceneObject& window = *Engine::Scenes().FindObject("Mission/Window");
    for (const Engine::Text* text : window.GetComponentsInChildren<Engine::Text>()) {
        if (!text->IsActiveAndEnabled() || text->PlainText().empty()) continue;
        for (const Engine::Rect& glyphs : Studio::Dialogue::TargetLabels(text->Owner(), nullptr))
            EXPECT_FALSE(Testing::Overlap(panel, glyphs))
                << "the words stand over the card's \"" << text->PlainText() << "\" " << Testing::Show(glyphs);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LineKeptOverItsWindow, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace
