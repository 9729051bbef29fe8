// "Skip tutorial" on a room's tip, once confirmed, leaves the tutorial's battle for the town, from any of its three
// rooms. The town must then take the player on as after a finished tutorial, at the game's own pace, and what its
// people say must hold for a player who fought none of the battle: the battle ends in the won gate, the mentor's
// praise and his name, and a line that speaks of those to someone who skipped them contradicts the game.
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/tap_here.h"
#include "engine/async/clock.h"
#include "support/first_launch.h"

namespace {

using Studio::Dialogue::TapHere;
using Studio::Dialogue::WaitForInputAction;

struct SkippedRoom {
    const char* Name;
    /// From the tutorial's first tip up to the tip of the room where the skip is pressed.
    std::string Reach;
    const char* Language;
};

/// The road walked as its finger shows and won on auto-play, up to the gate's finger on the deserter.
constexpr const char* ToTheGate = R"(
    wait object Dialogue/Box/DragHere within 20
    drag hint within 10
    wait object Dialogue/Box/TapHere within 5
    tap AutoPlay
    wait no object Dialogue/Box/Content within 10
    wait room 2 within 200
    wait object Dialogue/Box/TapHere within 20
)";

/// What is true only of a battle fought to its end, in each language: the gate held or won, and the mentor's praise.
const std::vector<std::string>& WordsOfAFoughtBattle() {
    static const std::vector<std::string> words{
        "gate held",    "gate is yours",   "Well fought",       "Tor hat gehalten", "Tor gehört euch",
        "Gut gekämpft", "puerta resistió", "puerta es vuestra", "Bien luchado",
    };
    return words;
}

class TutorialSkip : public Testing::GameDialogueFixture, public testing::WithParamInterface<SkippedRoom> {
protected:
    bool LineWaits() { return dynamic_cast<const WaitForInputAction*>(System().CurrentAction()) != nullptr; }

    const TapHere* Finger() {
        const auto* box = System().IsRunning() ? System().Box() : nullptr;
        const TapHere* finger = box ? box->TapHere.Get() : nullptr;
        return finger && finger->Owner().ActiveInHierarchy() && finger->Transform ? finger : nullptr;
    }

    std::string Said() {
        const auto* box = System().Box();
        return box && box->HubBodyText ? box->HubBodyText->PlainText() : "";
    }

    /// Follows the town's guide as its lines and its finger ask, up to its finger on the war map, and gives every line
    /// and instruction that it shows meanwhile.
    std::vector<std::string> FollowTheGuideToTheWarMap() {
        std::vector<std::string> said;
        const Engine::SceneObject* pointed = nullptr;
        const Studio::Dialogue::DialogueAction* read = nullptr;
        for (int step = 0; step < 12; ++step) {
            StepUntil(
                "the guide to ask for a tap",
                [&] {
                    return (LineWaits() && System().CurrentAction() != read) ||
                           (Finger() && Finger()->Transform.Get() != pointed);
                },
                30);
            said.push_back(Said());
            if (LineWaits()) {
                read = System().CurrentAction();
                Play("read line");
                continue;
            }
            pointed = Finger()->Transform.Get();
            if (pointed->Name() == "Campaign") return said;
            Play("wait 1\ntap hint");
        }
        ADD_FAILURE() << "the guide never pointed at the war map";
        return said;
    }
};

TEST_P(TutorialSkip, TheTownSaysNothingOfTheBattleThatWasSkippedAndLeadsOnToTheWarMap) {
    Testing::PassThePrologue(*this, GetParam().Language);
    Play(GetParam().Reach);
    Play("wait object SkipDialogue within 30\ntap SkipDialogue");
    Play("tap SkipQuestion/Question/Window/Buttons/Confirm\nwait state Hub within 60");
    Play("wait no object LoadingScreen within 30");
    // A skip made under auto-play does not leave the town at the battle's quicker pace.
    EXPECT_FLOAT_EQ(Engine::Time().Scale, 1.0f);

    const std::vector<std::string> said = FollowTheGuideToTheWarMap();
    ASSERT_GE(said.size(), 3u) << "the welcome said too little";
    for (const std::string& line : said) {
        for (const std::string& words : WordsOfAFoughtBattle())
            EXPECT_EQ(line.find(words), std::string::npos) << "after a skip the town says: " << line;
    }
}

std::vector<SkippedRoom> SkippedRooms() {
    return {
        // Skipped at once, on the road's first tip.
        {"FirstRoom", "wait object Dialogue/Box/DragHere within 20", "English"},
        // Skipped at the gate, the room in which players have pressed it, once its words have come after its finger;
        // auto-play has won the road.
        {"SecondRoomInGerman", std::string(ToTheGate) + "wait object Dialogue/Box/Content within 5\nwait 1", "German"},
        // Skipped in the last room, with auto-play switched on again over the ability's tip.
        {"ThirdRoomUnderAutoPlayInSpanish", std::string(ToTheGate) + R"(
            tap AutoPlay
            wait no object Dialogue/Box/Content within 10
            wait room 3 within 200
            wait object Dialogue/Box/DragHere within 20
            tap AutoPlay
        )",
         "Spanish"},
    };
}

INSTANTIATE_TEST_SUITE_P(Rooms, TutorialSkip, testing::ValuesIn(SkippedRooms()),
                         [](const testing::TestParamInfo<SkippedRoom>& info) { return std::string(info.param.Name); });

}  // namespace
