// A speaker's box takes its place for a line from the whole line and from the screen as it stays, before its first
// letter shows, and keeps it while the line is written out and read: a box that moves or grows under words being typed,
// or once they are, reads as a jump. Played from saves on the screens where boxes were seen to move, at the shape and
// in the language where they moved.
#include "dialogue/dialogue_box.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/generic_actions.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "state/components/state_content_component.h"
#include "support/screen_boxes.h"

namespace {

using Engine::Rect;

struct Line {
    const char* Name;
    Engine::Vec2i Size;
    const char* Language;
    /// Up to the screen where the line is spoken.
    std::string Script;
    const char* Words;
    /// A finger comes once the line is written out, pointing at what it speaks of.
    bool Finger = false;
};

/// Following the finger from the town into the caravan, where its keeper speaks.
constexpr const char* ToTheCaravan = R"(
    start from guide_at_caravan
    wait state Hub within 60
    wait no object LoadingScreen within 30
    tap hint within 20
    wait state Caravan within 20
)";

/// Following the finger from the town over the war map to the first mission's team, where the mentor speaks.
const std::string ToTheFirstTeam = Testing::StartInTheTown("guide_at_team") + Testing::TapTheFinger(10, 1.5) +
                                   "wait state Campaign within 20\nread any line within 5\n" +
                                   Testing::TapTheFinger(20, 1.5) + Testing::TapTheFinger(10, 1.5) +
                                   "wait state Embark within 20\n";

class BoxesHoldStill : public Testing::GameDialogueFixture, public testing::WithParamInterface<Line> {
protected:
    BoxesHoldStill() { Options.Application.Size = GetParam().Size; }

    /// The shown panel and the speaker's figure, where they stand now.
    std::pair<Rect, std::optional<Rect>> Placed() {
        Studio::Dialogue::DialogueBox& box = *System().Box();
        return {box.ShownPanel()->ScreenRect(), box.FigureRect()};
    }

    const Engine::Text* ShownLine() {
        const auto* box = System().IsBoxShown() ? System().Box() : nullptr;
        return box && box->ShownPanel() && box->BodyText ? box->BodyText.Get() : nullptr;
    }
};

TEST_P(BoxesHoldStill, FromTheFirstLetterUntilTheLineIsWrittenOut) {
    const Line& line = GetParam();
    if (std::string(line.Language) != "English") Play(std::string("language ") + line.Language);
    Play(line.Script);
    StepUntil(
        std::string("the line \"") + line.Words + "\"",
        [&] {
            const Engine::Text* body = ShownLine();
            return body && body->PlainText().starts_with(line.Words) && body->MaxVisibleCharacters > 0;
        },
        60);
    // Placed for the screen as it stays: a box placed while the screen slides in stands where its title comes to rest
    // and moves off it later, which a window whose frames come slowly shows.
    for (const auto* screen : Engine::Scenes().FindComponents<Studio::StateManagement::StateContentComponent>())
        EXPECT_FALSE(screen->TweeningIn()) << screen->Owner().Name() << " was still coming in as the box was placed";
    const auto first = Placed();
    int frame = 0;
    for (const Engine::Text* body = ShownLine(); body && body->MaxVisibleCharacters < body->CharacterCount();
         body = ShownLine()) {
        const auto now = Placed();
        ASSERT_EQ(now.first, first.first) << "frame " << frame << ": the box moved from " << Testing::Show(first.first)
                                          << " to " << Testing::Show(now.first);
        ASSERT_EQ(now.second.has_value(), first.second.has_value())
            << "frame " << frame << ": the speaker came or went";
        if (now.second) ASSERT_EQ(*now.second, *first.second) << "frame " << frame << ": the speaker moved";
        ASSERT_LT(++frame, 3000) << "the line is never written out";
        Step();
    }
    EXPECT_GT(frame, 10) << "the line was written out at once: nothing was followed";
    // Written out, the line waits to be read where it was written: the box was placed for the screen as it stays, and
    // for the finger that comes after the line, which shows half a second or more later.
    const auto handShown = [&] {
        const auto* tapHere = System().Box()->TapHere.Get();
        return tapHere && tapHere->Owner().ActiveInHierarchy();
    };
    int shownFor = 0;
    for (int after = 0; (after < 60 || (line.Finger && shownFor < 30)) && ShownLine(); ++after, Step()) {
        ASSERT_LT(after, 600) << "the line's finger never shows";
        if (handShown()) ++shownFor;
        ASSERT_EQ(Placed().first, first.first)
            << after << " frames after the line was written out" << (shownFor > 0 ? ", with its finger shown" : "")
            << ", the box stood at " << Testing::Show(Placed().first) << ", not at " << Testing::Show(first.first);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BoxesHoldStill,
    testing::Values(
        // The Mayoress's welcome, while the town settles behind her.
        Line{"WelcomeAt21x9InSpanish",
             {2520, 1080},
             "Spanish",
             R"(
            start from default
            wait state Hub within 60
        )",
             "Por fin tras las murallas"},
        // The mentor on the hero's page once a level is bought, where the slots leave him only
        // the strip under them.
        Line{"MentorOnTheHerosPageAt16x9",
             {1280, 720},
             "English",
             std::string(Testing::ToTheBarracks) + Testing::ToTheLevelBought,
             "Well done: a new level"},
        // And at 21:9 in Spanish, where he stands beside the sheet that his words are about.
        Line{"MentorOnTheHerosPageAt21x9InSpanish",
             {2520, 1080},
             "Spanish",
             std::string(Testing::ToTheBarracks) + Testing::ToTheLevelBought,
             "Bien hecho: nivel nuevo"},
        // The mentor in the barracks, on a narrowed panel beside the cards, and clear of the finger that then points
        // at a card: a box that moved away from it as it showed sent the player's tap to the cards.
        Line{
            "MentorInTheBarracksAt4x3InGerman", {1024, 768}, "German", Testing::ToTheBarracks, "Ein roter Pfeil", true},
        Line{"MentorInTheBarracksAt21x9", {2520, 1080}, "English", Testing::ToTheBarracks, "A red arrow", true},
        Line{"MentorInTheBarracksAt16x9InSpanish", {1280, 720}, "Spanish", Testing::ToTheBarracks, "Una flecha", true},
        // The mentor on the first team, whose finger then comes onto Embark beside his box: at 21:9 the box took its
        // width for the line alone and narrowed for the finger once the line was written.
        Line{"MentorOnTheFirstTeamAt21x9InSpanish", {2520, 1080}, "Spanish", ToTheFirstTeam, "Este camino tiene", true},
        Line{"MentorOnTheFirstTeamAt4x3InGerman", {1024, 768}, "German", ToTheFirstTeam, "Dieser Weg hat", true},
        Line{"MentorOnTheFirstTeamAt16x9", {1280, 720}, "English", ToTheFirstTeam, "This road has room", true},
        // The caravan's keeper, over the offers' crests.
        Line{"KeeperInTheCaravanAt21x9InSpanish", {2520, 1080}, "Spanish", ToTheCaravan, "Cada contrato trae"},
        // The same keeper at 16:9, where the screen's title bar and the offer's tag come in beside her box.
        Line{"KeeperInTheCaravanAt16x9", {1280, 720}, "English", ToTheCaravan, "Every contract brings"},
        // The first victory's speakers, lowered under the window at 4:3 and beside it at 21:9.
        Line{"PriestessOnTheFirstVictoryAt4x3InGerman",
             {1024, 768},
             "German",
             Testing::ToTheFirstVictory,
             "Hinter dem Feuer des Köhlers"},
        Line{"MentorOnTheFirstVictoryAt21x9InSpanish",
             {2520, 1080},
             "Spanish",
             std::string(Testing::ToTheFirstVictory) +
                 "wait object Dialogue/Box/Content within 20\nread line within 30\n",
             "Bien luchado"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One conversation, one box: the Mayoress's two lines of welcome, the second longer than the first, stand in a box of
// one place and one size, also where the second takes a line more than the first, as at 4:3 in German.
class ConversationBox : public Testing::ReadingDialogueFixture {};

TEST_P(ConversationBox, TheMayoresssLinesShareOnePlaceAndOneSize) {
    ChooseTheLanguage();
    Play("start from default\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    std::vector<Rect> placed;
    std::vector<int> lines;
    for (int line = 0; line < 2; ++line) {
        if (line > 0) Play("read line");
        StepUntil(
            "the line to wait for a tap",
            [this] { return dynamic_cast<Studio::Dialogue::WaitForInputAction*>(System().CurrentAction()) != nullptr; },
            30);
        Step(30);
        placed.push_back(System().Box()->ShownPanel()->ScreenRect());
        lines.push_back(System().Box()->BodyText->Layout().LineCount);
    }
    EXPECT_EQ(placed[1], placed[0]) << "the second line's box stands at " << Testing::Show(placed[1])
                                    << ", the first's at " << Testing::Show(placed[0]) << " (" << lines[0] << " and "
                                    << lines[1] << " lines)";
}

INSTANTIATE_TEST_SUITE_P(Readings, ConversationBox,
                         testing::Values(Testing::Reading{{1024, 768}, "German"},
                                         Testing::Reading{{1280, 720}, "English"},
                                         Testing::Reading{{2520, 1080}, "Spanish"}),
                         Testing::ReadingName);

}  // namespace

/// A plain tip of the town, at the shape and in the language where one was seen to move.
class TipsHoldStill : public Testing::GameDialogueFixture {
protected:
    TipsHoldStill() { Options.Application.Size = {2520, 1080}; }
};

// The tip that follows the mentor's word after the welcome letter shows as the town's bar of destinations fades back in
// under it: it is placed for the bar as it will stand, and stays where it first showed while the bar comes and its
// finger comes onto the war map.
TEST_F(TipsHoldStill, TheTipToTheWarMapStaysWhereItFirstShows) {
    Play("language Spanish");
    std::string script = Testing::StartInTheTown("default") + "read line within 10\nread line within 10\n";
    for (int tap = 0; tap < 4; ++tap) script += Testing::TapTheFinger(10, 1.5);
    Play(script + "wait object Dialogue/Box/Content within 5\nread line within 30\n");
    const auto tipShown = [this] {
        const auto* box = System().IsBoxShown() ? System().Box() : nullptr;
        const Engine::Text* body = box && box->ShownPanel() ? box->BodyText.Get() : nullptr;
        return body && box->TutorialBox && box->TutorialBox->ActiveInHierarchy() &&
               body->PlainText().starts_with("Toca el mapa de guerra") && body->MaxVisibleCharacters > 0;
    };
    StepUntil("the tip to the war map", tipShown, 10);
    const Rect first = System().Box()->ShownPanel()->ScreenRect();
    bool fingerShown = false;
    for (int frame = 0; frame < 120 && tipShown(); ++frame, Step()) {
        const auto* finger = System().Box()->TapHere.Get();
        fingerShown = fingerShown || (finger && finger->Owner().ActiveInHierarchy());
        const Rect now = System().Box()->ShownPanel()->ScreenRect();
        ASSERT_EQ(now, first) << "frame " << frame << (fingerShown ? ", with its finger shown" : "")
                              << ": the tip moved from " << Testing::Show(first) << " to " << Testing::Show(now);
    }
    EXPECT_TRUE(fingerShown) << "the tip's finger never came";
}
