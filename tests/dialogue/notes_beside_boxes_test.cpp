// A note that the battle says while someone speaks, such as what a weak blow means, stands whole beside the speaker's
// box, never under it, or, where only the field is left beside the box, waits until the box has gone; either way it
// then stays in full sight for its reading time: at 4:3, 16:9 and 21:9, in every language.
#include <fmt/format.h>

#include <optional>
#include <utility>

#include "combat/scene/combat_visualiser.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/game_dialogue_fixture.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/guide_steps.h"
#include "support/screen_boxes.h"
#include "support/test_dialogues.h"

namespace {

using Engine::Rect;
using Testing::Show;

using Testing::Reading;

class NotesBesideBoxes : public Testing::ReadingDialogueFixture {
protected:
    /// From the first mission's team to the mentor's words on the first blow, written out.
    void ReachTheMentorsWordsOnTheFirstBlow() {
        ChooseTheLanguage();
        Play(Testing::ToTheFirstBlow);
        const std::string words = Studio::Presentation::Localised("BATTLE_FIRST_2");
        StepUntil(
            "the mentor's words on the first blow",
            [&] {
                const Engine::Text* body = System().IsBoxShown() ? System().Box()->BodyText.Get() : nullptr;
                return body && body->PlainText().starts_with(words.substr(0, 12)) &&
                       body->MaxVisibleCharacters >= body->CharacterCount();
            },
            30);
    }

    static Korvex::Combat::CombatVisualiser& Presenter() {
        Engine::SceneObject* presenter = Engine::Scenes().FindObject("Simulator/Presenter");
        auto* visualiser = presenter ? presenter->GetComponent<Korvex::Combat::CombatVisualiser>() : nullptr;
        if (!visualiser) throw std::runtime_error("no battle presenter");
        return *visualiser;
    }

    static Engine::SceneObject& Band() {
        Engine::SceneObject* band = Engine::Scenes().FindObject("Overlay/Info");
        if (!band) throw std::runtime_error("no line of notes");
        return *band;
    }
};

TEST_P(NotesBesideBoxes, AWeakBlowsNoteStandsWholeBesideTheSpeakersBox) {
    ReachTheMentorsWordsOnTheFirstBlow();
    const std::string note = Studio::Presentation::Localised("COMBAT_NOTE_WEAK");
    Presenter().ShowNote(note);
    const Engine::Text& words = *Presenter().InfoText;
    const auto shown = [&] { return words.GetText() == note && Engine::CanvasGroup::Opacity(Band()) > 0.95f; };
    for (int frame = 0; frame < 180 && !shown(); ++frame) Step();
    if (!shown()) {
        // No room beside the box but on the field: the note waits for the mentor's words to be read.
        ASSERT_TRUE(System().IsBoxShown());
        Play("read line");
        StepUntil("the note to show once the box has gone", shown, 20);
    }
    const Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
    const double reading = static_cast<double>(words.CharacterCount()) / Presenter().CharactersReadPerSecond;
    for (double read = 0; read < reading; read += 0.25) {
        SCOPED_TRACE(fmt::format("{:.2f} s into the note", read));
        const Rect band = Engine::RectTransform::Of(Band()).ScreenRect();
        if (const std::optional<Rect> panel = System().ShownPanelRect())
            EXPECT_FALSE(Testing::Overlap(band, *panel))
                << "the note " << Show(band) << " lies under the box " << Show(*panel);
        EXPECT_TRUE(Testing::Within(band, screen)) << "the note " << Show(band) << " leaves the screen";
        EXPECT_FALSE(words.Layout().Overflows) << "the note does not fit its band";
        EXPECT_EQ(words.GetText(), note);
        EXPECT_GT(Engine::CanvasGroup::Opacity(Band()), 0.95f) << "the note fades before it can be read";
        Wait(0.25);
    }
}

// A device that stalls shows its frames unevenly, and the fade of the line of notes keeps a smoothed pace of its own:
// still a note stays in full sight for its reading time from the first frame it is seen in full, and the note that
// waits behind it comes only after.
TEST_P(NotesBesideBoxes, ANoteIsReadInFullAtAnUnevenFrameRate) {
    ReachTheMentorsWordsOnTheFirstBlow();
    const std::string note = Studio::Presentation::Localised("COMBAT_NOTE_WEAK");
    const std::string behind = Studio::Presentation::Localised("COMBAT_NOTE_STRONG");
    Presenter().ShowNote(note);
    Presenter().ShowNote(behind);
    const Engine::Text& words = *Presenter().InfoText;
    const auto inFull = [&] { return words.GetText() == note && Engine::CanvasGroup::Opacity(Band()) >= 0.999f; };
    if (!inFull()) {
        for (int frame = 0; frame < 20 && words.GetText() != note; ++frame) Step();
        if (words.GetText() != note) Play("read line");
        ASSERT_EQ(words.GetText(), note) << "the note never showed";
    }
    // Slow frames while it fades in, quick ones after: the smoothed pace lags behind the frames in both.
    FrameSeconds = 0.25;
    std::optional<double> seen;
    // The note's own length: the one behind it may have taken its place by the end.
    int characters = 0;
    double now = Engine::Time().ScaledTime();
    for (int frame = 0; frame < 400 && (!seen || inFull()); ++frame) {
        now = Engine::Time().ScaledTime();
        if (!seen && inFull()) seen = now, characters = words.CharacterCount();
        if (seen) FrameSeconds = 1.0 / 60.0;
        Step();
    }
    FrameSeconds = 1.0 / 30.0;
    ASSERT_TRUE(seen) << "the note never stood in full sight";
    const double reading = static_cast<double>(characters) / Presenter().CharactersReadPerSecond;
    EXPECT_GE(Engine::Time().ScaledTime() - *seen, reading)
        << "the note stood in full sight for " << Engine::Time().ScaledTime() - *seen << " s of its " << reading
        << " s, and then " << (words.GetText() == note ? "faded" : "gave way to \"" + words.PlainText() + "\"");
}

// At the first mission's start the battle's note on the rough ground and the mentor's first words do not speak at
// once: the note is read first, and the mentor's box comes once it has gone, with no note beside it as he begins.
TEST_P(NotesBesideBoxes, AtTheFirstMissionsStartOneSpeaksAtATime) {
    ChooseTheLanguage();
    Play(Testing::ToTheFirstBattle);
    const auto noteShown = [&] {
        const Engine::Text* words = Presenter().InfoText.Get();
        return words && !words->GetText().empty() && Engine::CanvasGroup::Opacity(Band()) > 0.05f;
    };
    std::optional<double> spoke;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        const double now = Engine::Time().ScaledTime();
        if (System().IsBoxShown()) spoke = spoke.value_or(now);
        if (spoke && noteShown()) {
            ADD_FAILURE() << "the note \"" << Presenter().InfoText->PlainText() << "\" shows with the mentor's box, "
                          << now - *spoke << " s after he began";
            break;
        }
        if (spoke && now - *spoke > 4) break;
        // The note that the mentor waits for says to tap it, and the player does.
        if (!spoke && Presenter().NoteAsksForATap()) Play("tap note within 1");
        Step();
    }
    EXPECT_TRUE(spoke) << "the mentor never spoke";
}

// The note on a word over a figure, such as a critical's, said just before the mentor speaks or while he does: it is
// never read under his box nor over his words, and never pushed onto the field, where the bars would be drawn over
// it; a mark that finds no room by the box has its note wait until the box has gone, and said then.
TEST_P(NotesBesideBoxes, AMarksNoteNeitherMeetsTheSpeakersBoxNorStandsOverTheField) {
    ChooseTheLanguage();
    Play(Testing::ToTheFirstBattle + "tap notes until Dialogue/Box/Content within 30\nread line within 30\n" +
         Testing::DragTheHand(5, 1.4));
    const std::string note = Studio::Presentation::Localised("COMBAT_NOTE_CRITICAL");
    const Engine::Text& words = *Presenter().InfoText;
    bool seen = false;
    const auto watch = [&](double seconds) {
        for (const double until = Engine::Time().ScaledTime() + seconds; Engine::Time().ScaledTime() < until;) {
            Step();
            seen = seen || (words.GetText() == note && Engine::CanvasGroup::Opacity(Band()) > 0.5f);
            const std::optional<Rect> panel = System().ShownPanelRect();
            if (!panel || words.GetText().empty() || Engine::CanvasGroup::Opacity(Band()) <= 0.02f) continue;
            const Rect band = Engine::RectTransform::Of(Band()).ScreenRect();
            ASSERT_FALSE(Testing::Overlap(band, *panel))
                << "the note " << Show(band) << " meets the box " << Show(*panel);
            for (const Rect& field : Presenter().FieldOnScreen())
                ASSERT_FALSE(Testing::Overlap(band, field))
                    << "the note " << Show(band) << " stands over the field at " << Show(field);
        }
    };
    {
        SCOPED_TRACE("said as the mentor is about to speak");
        Presenter().ExplainMarkOnce("COMBAT_NOTE_CRITICAL");
        StepUntil("the mentor's words on the first blow", [&] { return System().IsBoxShown(); }, 30);
        watch(4);
    }
    {
        SCOPED_TRACE("said while he speaks");
        Presenter().ExplainMarkOnce("COMBAT_NOTE_CRITICAL");
        watch(4);
    }
    // Not said beside him, it waited, and is said once he has gone.
    Play("read line\nwait no object Dialogue/Box within 5");
    if (!seen)
        StepUntil(
            "the critical's note once the box has gone",
            [&] { return words.GetText() == note && Engine::CanvasGroup::Opacity(Band()) > 0.5f; }, 5);
    EXPECT_TRUE(Presenter().NoteTold("COMBAT_NOTE_CRITICAL"));
}

// The turn strip stays in sight, so its note does not cut in beside a speaker's box: it stood over the field while the
// box spoke of it. It waits, or stands off the field, until the box has gone, and is said then.
TEST_P(NotesBesideBoxes, TheTurnStripsNoteWaitsForTheSpeakersBox) {
    ReachTheMentorsWordsOnTheFirstBlow();
    const std::string key = "HUD_TURN_ROUNDS_NOTE";
    Presenter().ForgetTold(key);
    Presenter().ExplainWhatStaysInSight(key);
    const std::string note = Studio::Presentation::Localised(key);
    const Engine::Text& words = *Presenter().InfoText;
    const auto shown = [&] { return words.GetText() == note && Engine::CanvasGroup::Opacity(Band()) > 0.05f; };
    for (int frame = 0; frame < 3 * 60 && System().IsBoxShown(); ++frame) {
        Step();
        if (!shown()) continue;
        const Rect band = Engine::RectTransform::Of(Band()).ScreenRect();
        for (const Rect& part : Presenter().FieldOnScreen())
            ASSERT_FALSE(Testing::Overlap(band, part))
                << "beside the box, the strip's note " << Show(band) << " lies over the field at " << Show(part);
    }
    ASSERT_TRUE(System().IsBoxShown());
    Play("read line");
    StepUntil("the strip's note to be said once the box has gone", shown, 20);
}

// A note already being read when a speaker's box comes up is not cut before it has been read once: it moves where it
// stands whole beside the box, on a wide screen beside the field, or it waits until the box has gone and is read then.
class NoteBeforeABox : public NotesBesideBoxes {
protected:
    /// A fight by hand that no guide speaks in, up to a hero's turn, once the board's own notes have been read.
    void FightByHand() {
        ChooseTheLanguage();
        Play(Testing::StartInTheTown("first_battle") + "fight Encounters/L0_R1_Filler_2 Themes/Forest by hand");
        int quiet = 0;
        StepUntil(
            "the board's notes to be read",
            [&] {
                quiet = Presenter().NoteBeingRead() ? 0 : quiet + 1;
                return quiet > 3 * 60 && Engine::Scenes().FindObject("Hud/SafeArea/Parts/EndTurn");
            },
            90);
    }

    /// Starts a speaker's lines, which stay until the player taps on. Each launch of the game has lines of its own:
    /// what a test defines outlives the launch, and the game that loads it does not.
    void Speak() {
        const std::string id = fmt::format("TestSpeakerLines{}", Spoken_++);
        Define(Testing::MentorLine(id));
        Testing::ListDialogue(System(), id);
        System().RunDialogueManual(id);
        StepUntil("the speaker's box", [&] { return System().IsBoxShown(); }, 10);
    }

    int Spoken_ = 0;

    static bool OverField(const Rect& band) {
        return std::ranges::any_of(Presenter().FieldOnScreen(),
                                   [&](const Rect& part) { return Testing::Overlap(band, part); });
    }
};

// The camera of a fight by hand leaves room above the box; auto-play's brings the field down to the screen's foot, so
// that above the box is over the field.
TEST_P(NoteBeforeABox, IsReadWholeOnceBesideTheBoxOrAfterIt) {
    for (const bool autoPlay : {false, true}) {
        SCOPED_TRACE(autoPlay ? "on auto-play" : "by hand");
        FightByHand();
        if (autoPlay) Play("tap AutoPlay\nwait 1");
        const std::string key = "COMBAT_NOTE_PINNED";
        const std::string note = Studio::Presentation::Localised(key);
        Presenter().ForgetTold(key);
        Presenter().ExplainOnce(key);
        const Engine::Text& words = *Presenter().InfoText;
        const auto shown = [&] { return words.GetText() == note && Engine::CanvasGroup::Opacity(Band()) >= 0.95f; };
        StepUntil("the note to be said", shown, 10);
        const double reading = static_cast<double>(words.CharacterCount()) / Presenter().CharactersReadPerSecond;
        ASSERT_GT(reading, 0);
        Wait(0.5);
        Speak();
        const double boxCame = Engine::Time().ScaledTime();
        const Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
        // The longest stretch of time that the note stood whole in full sight, from the box's coming on.
        double stretch = 0, longest = 0;
        bool readBesideTheBox = false, setAside = false;
        std::string cut;
        for (int frame = 0; frame < 60 * 60 && longest < reading; ++frame) {
            const std::optional<Rect> panel = System().ShownPanelRect();
            // The player reads the speaker's words, and taps on.
            if (panel && Engine::Time().ScaledTime() - boxCame > reading + 3) Play("tap Dialogue/Box/DialogueBoxInput");
            const Rect band = Engine::RectTransform::Of(Band()).ScreenRect();
            const bool whole = shown() && Testing::Within(band, screen) && !words.Layout().Overflows &&
                               !(panel && (Testing::Overlap(band, *panel) || OverField(band)));
            if (shown() && !whole) cut = fmt::format("{} by the box {}", Show(band), panel ? Show(*panel) : "gone");
            // Set aside for the box, it waits for room: that was not a telling, and its first is still to come.
            setAside = setAside || !shown();
            if (setAside && shown() && Presenter().NoteOnItsLastTelling())
                ADD_FAILURE() << "set aside for the box, the note came back on its last telling", setAside = false;
            stretch = whole ? stretch + Engine::Time().DeltaTime() : 0;
            longest = std::max(longest, stretch);
            if (longest >= reading && panel) readBesideTheBox = true;
            Step();
        }
        EXPECT_GE(longest, reading) << "the note stood whole for " << longest << " s at the most of its " << reading
                                    << " s" << (cut.empty() ? "" : "; seen cut at " + cut);
        // A wide screen has room beside the field, where the note goes on being read while the box stands.
        const Engine::Vec2 size(Engine::App().ScreenSize());
        if (size.x / size.y > 2.2f)
            EXPECT_TRUE(readBesideTheBox) << "the note waited for the box, with room beside the field";
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, NoteBeforeABox,
                         testing::Values(Reading{{2520, 1080}, "Spanish"}, Reading{{2520, 1080}, "English"},
                                         Reading{{1280, 720}, "English"}, Reading{{1024, 768}, "German"}),
                         Testing::ReadingName);

INSTANTIATE_TEST_SUITE_P(Readings, NotesBesideBoxes, testing::ValuesIn(Testing::EveryReading), Testing::ReadingName);

}  // namespace
