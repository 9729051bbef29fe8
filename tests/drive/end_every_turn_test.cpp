// The scripted player who only ends turns plays as a player does: it presses End turn only while the button is lit.
#include "app/game.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "core/services/i_localisation_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"

namespace {

class EndEveryTurn : public Testing::GameFixture {
protected:
    EndEveryTurn() { Options.FirstScene = Korvex::GameOptions().FirstScene; }
};

// A tap on the faint button, in the foes' turns or while a move plays out, is refused with words in the corner's note:
// a player waits until the button can be pressed, and so does the step. Played a second at a time, so that the note
// is looked at while its words would still stand.
TEST_F(EndEveryTurn, TapsTheButtonOnlyWhileItCanBePressed) {
    Play(
        "start from known_town\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
        "fight Dev/ThreeRoomFight Themes/Forest by hand within 60");
    const std::string refusals[] = {Studio::Presentation::Localised("HUD_END_TURN_FOES"),
                                    Studio::Presentation::Localised("HUD_END_TURN_WAIT")};
    int ended = 0, turns = 0;
    for (int second = 0; second < 40; ++second) {
        try {
            Play("end every turn within 1");
        } catch (const Drive::Failure& failure) {
            ASSERT_THAT(failure.what(), testing::HasSubstr("the battle was not decided"));
        }
        // The note hides itself when it has nothing to say.
        const Engine::SceneObject* parts = Engine::Scenes().FindObject("Hud/SafeArea/Parts");
        const Engine::SceneObject* corner = parts ? parts->FindChild("CornerNote") : nullptr;
        const auto* note = corner ? corner->GetComponent<Korvex::Combat::LastingNote>() : nullptr;
        if (!note) break;
        const std::string said = note->IsShown() && note->Text ? note->Text->GetText() : std::string();
        ASSERT_TRUE(std::ranges::find(refusals, said) == std::end(refusals))
            << "after " << second + 1 << " s the step's tap on End turn was refused: " << said;
        ended = second + 1;
        if (const auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>())
            turns = battle->TotalTurnCount;
    }
    EXPECT_GT(ended, 20) << "the battle ended before the foes had acted";
    // And it does end the heroes' turns, so that the foes' come round again and again.
    EXPECT_GE(turns, 3) << "the heroes' turns were not ended";
}

}  // namespace
