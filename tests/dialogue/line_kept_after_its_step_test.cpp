// A speaker's line whose step the player does at once, by tapping what it names while it types or as soon as it is
// written out, is still read whole: the tap while it types only writes it out, and the tap that then opens what it
// asks for leaves it in sight beside what opened, however the press and the release of that tap fall into frames.
#include "core/events/events.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/application/application.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"
#include "support/test_dialogues.h"

namespace {

using namespace Studio::Dialogue;

/// From a team with a place still empty, following the finger to the team screen.
std::string ToTheTeamsPlaces() {
    return Testing::StartInTheTown("guide_before_every_place") + Testing::TapTheFinger(20) +
           "wait state Campaign within 20\n" + Testing::TapTheFinger(20, 1) +
           "wait object Mission within 5\nwait 1\ntap SelectTeam\nwait state Embark within 20\n";
}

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
        Play(ToTheTeamsPlaces());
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

// A speaker's line kept after its step gives way to the next box, and the speaker's figure goes with the line, as the
// hiding step that the line skipped would have put it away: no figure stays beside a tip that nobody speaks, nor
// stands on as a listener to someone else. Only the speaker who speaks on in the same place keeps it.
TEST_F(LineKeptAfterItsStep, TheSpeakersFigureGoesWhenATipTakesTheKeptLinesPlace) {
    struct Case {
        const char* What;
        const char* NextBox;
        bool FigureStays;
    };
    const Case cases[] = {
        {"a tip", "{ShowBoxAction: {}}", false},
        {"another speaker across the screen", "{ShowBoxAction: {Character: Barkeep, HorizontalOrientation: Right}}",
         false},
        {"the same speaker in the same place", "{ShowBoxAction: {Character: Mentor, HorizontalOrientation: Left}}",
         true},
    };
    Play(Testing::StartInTheTown("known_town") + "wait 1\n");
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& each = cases[index];
        SCOPED_TRACE(each.What);
        const std::string id = fmt::format("TestKeptLine{}", index);
        // The mentor's line asks for the letters, which open at once; then the next box comes.
        Define(fmt::format(R"(
            Test/{0}:
              Dialogue: {{DialogueID: {0}, CompleteOnEnd: false}}
              Children:
                Box: {{ShowBoxAction: {{Character: Mentor, HorizontalOrientation: Left}}}}
                Line: {{TextAction: {{LocID: TOWN_LEVEL_1, CharactersPerSecond: 50}}}}
                Open:
                  WaitForEventAction: {{EventData: Open, AllowedInputObjects: [Inbox]}}
                  InspectableEvent: {{Type: InboxOpened}}
                Hide: {{HideBoxAction: {{}}}}
                Next: {1}
                NextLine: {{TextAction: {{LocID: TOWN_LETTER_DO, Instant: true}}}}
                Tap: {{WaitForInputAction: {{}}}}
        )",
                           id, each.NextBox));
        Testing::ListDialogue(System(), id);
        System().RunDialogueManual(id);
        DialogueBox& box = *System().Box();
        StepUntil(
            "the mentor's line to be written out",
            [&] {
                return dynamic_cast<const WaitForEventAction*>(System().CurrentAction()) && box.HubBodyText &&
                       box.HubBodyText->CharacterCount() > 0 &&
                       box.HubBodyText->MaxVisibleCharacters >= box.HubBodyText->CharacterCount();
            },
            10);
        Step(10);
        const Engine::Image& figure = *box.CharacterImageLeft;
        ASSERT_TRUE(figure.Owner().ActiveInHierarchy()) << "the mentor's figure does not stand beside his line";
        const std::shared_ptr<Engine::Sprite> mentor = figure.Sprite;
        // Done before the line has been read, so that it is kept.
        const std::optional<double> readBy = box.LineReadBy();
        ASSERT_TRUE(readBy && Engine::Time().UnscaledTime() < *readBy - 0.5) << "the line has been read already";
        Studio::Core::EventsBase::LogEvent(Studio::Core::EventType::InboxOpened, 1);
        StepUntil(
            "the next box's line", [&] { return dynamic_cast<const WaitForInputAction*>(System().CurrentAction()); },
            5);
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            bool mentorShown = false, anyShown = false;
            for (const Engine::Image* image : {box.CharacterImageLeft.Get(), box.CharacterImageRight.Get()}) {
                if (!image->Owner().ActiveInHierarchy()) continue;
                anyShown = true;
                mentorShown = mentorShown || image->Sprite == mentor;
            }
            ASSERT_EQ(mentorShown, each.FigureStays)
                << "at frame " << frame << " of the next box, the mentor's figure " << (mentorShown ? "stays" : "went");
            if (box.TutorialBox->ActiveInHierarchy())
                ASSERT_FALSE(anyShown) << "at frame " << frame << ", a figure stands beside the tip";
        }
        Play("tap Dialogue/Box/DialogueBoxInput\nwait no object Dialogue/Box/Content within 5");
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

    /// Where the part of that name inside the object is drawn.
    static Engine::Rect PartOf(const std::string& path, const std::string& name) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no " + path + " is shown");
        for (Engine::RectTransform* part : object->GetComponentsInChildren<Engine::RectTransform>()) {
            if (part->Owner().Name() == name && part->Owner().ActiveInHierarchy()) return part->ScreenRect();
        }
        throw std::runtime_error("no " + name + " is shown in " + path);
    }

    /// A tap at the middle of the button, where it is drawn now, goes to it.
    static void ExpectTakesATap(const std::string& path, const std::string& when) {
        const Engine::SceneObject& button = *Engine::Scenes().FindObject(path);
        const Engine::SceneObject* handler = Engine::InputSystem::Pick(RectOf(path).Center()).Handler;
        EXPECT_TRUE(handler == &button || (handler && handler->IsChildOf(button)))
            << when << ": a tap on " << path << " finds " << (handler ? handler->Name() : "nothing");
    }

    /// From the town to the mentor's words on the region's master, kept over the card that his finger opened.
    void OpenTheMastersCard() {
        Play(Testing::StartInTheTown("guide_at_region_master") + R"(
            wait object Dialogue/Box/TapHere within 10
            wait 1
            tap NavBar/Campaign
            wait state Campaign within 30
            wait text "master of this region" within 20
            wait object Dialogue/Box/Content/Hub/Next/Gesture within 20
            wait 1
            tap hint
            wait object Mission/Window within 3
            wait 1
        )");
    }
};

// The mentor's words on the region's master go as his finger opens her card, which says her power and whether the
// team is weaker in words of its own: kept under it, they only waited for a tap while they pushed the card over the
// screen's title. The card then stands in its place, at its full size and whole on the screen, clear of the title,
// on every shape, and its buttons take taps.
TEST_P(LineKeptOverItsWindow, TheRegionsMastersCardOpensClearOfTheTitleAndOfTheMentorsWords) {
    OpenTheMastersCard();
    EXPECT_FALSE(Shown("Dialogue/Box/Content")) << "the mentor's words stay under the card";
    const Engine::Rect card = RectOf("Mission/Window");
    EXPECT_NEAR(Engine::Scenes().FindObject("Mission/Window")->LocalScale().x, 1.0f, 1e-4f)
        << "the card is drawn smaller";
    EXPECT_NEAR(card.Center().x, Engine::App().ScreenSize().x / 2.0f, 2.0f) << "the card stands aside";
    const float bleed = 40 * card.Size.x / 1480;
    const Engine::Rect drawn{card.Min - Engine::Vec2(bleed), card.Size + Engine::Vec2(2 * bleed)};
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    EXPECT_TRUE(drawn.Min.x >= 0 && drawn.Min.y >= 0 && drawn.Max().x <= screen.x && drawn.Max().y <= screen.y)
        << "the card " << Testing::Show(drawn) << " runs off the screen";
    const Engine::Rect title = RectOf("Interface/Header/Title");
    EXPECT_FALSE(Testing::Overlap(title, drawn))
        << "the card " << Testing::Show(drawn) << " lies over the title " << Testing::Show(title);
    ExpectTakesATap("Mission/Window/Buttons/SelectTeam", "with the card open");
    ExpectTakesATap("Mission/Window/CloseButton", "with the card open");
    TapInOneFrame(RectOf("Mission/Window/CloseButton").Center());
    StepUntil("the card to close", [] { return !Shown("Mission/Window"); }, 3);
}

// The mentor's words on the team's places speak of the magnifier on each hero's card: they leave it, and the hero's
// power, in sight, before the heroes to choose from open and beside them.
TEST_P(LineKeptOverItsWindow, TheMentorsWordsOnThePlacesLeaveEachHerosButtonsInSight) {
    Play(ToTheTeamsPlaces());
    StepUntil(
        "the mentor's words on the places to be written out",
        [this] {
            const Engine::Text* body = System().IsBoxShown() ? System().Box()->HubBodyText.Get() : nullptr;
            return body && body->PlainText().starts_with("Every place wants a hero") &&
                   body->MaxVisibleCharacters >= body->CharacterCount();
        },
        20);
    const auto clear = [this](const std::string& when) {
        Step(30);
        const Engine::RectTransform* shown = System().Box()->ShownPanel();
        ASSERT_TRUE(shown) << when << ": the words went";
        const Engine::Rect panel = shown->ScreenRect();
        for (const char* slot : {"Slot0", "Slot1"}) {
            for (const char* part : {"Inspect", "Power"}) {
                const Engine::Rect rect = RectOf(fmt::format("EmbarkRoot/Embark/Slots/{}/Hero/{}", slot, part));
                EXPECT_FALSE(Testing::Overlap(panel, rect))
                    << when << ": the words " << Testing::Show(panel) << " stand over " << slot << "'s " << part << " "
                    << Testing::Show(rect);
            }
        }
    };
    clear("before the heroes open");
    Wait(0.6);
    TapInOneFrame(RectOf("EmbarkRoot/Embark/Slots/Slot2").Center());
    StepUntil("the heroes to choose from to open", [] { return Shown("EmbarkRoot/Embark/Tray"); }, 3);
    clear("beside the heroes to choose from");
}

// 1920x1080 besides the three shapes: a 16:9 screen whose letters are large enough for the card to shrink further.
INSTANTIATE_TEST_SUITE_P(Shapes, LineKeptOverItsWindow,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(1920, 1080),
                                         Engine::Vec2i(2520, 1080)),
                         Testing::ShapeName);

}  // namespace
