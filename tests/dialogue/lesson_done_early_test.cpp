// The first mission's lesson asks for the hero's first move; a player who made it before he was asked, while the
// battle's notes were read or as the field first showed, is not asked for it again: the mentor goes on to what the
// walk has led to, and praises nothing that he did not ask for.
#include <optional>

#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/game_dialogue_fixture.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace {

using Korvex::Combat::BehaviourPlayerControl;
using Korvex::Combat::CombatSimulator;

class LessonDoneEarly : public Testing::ReadingDialogueFixture {
protected:
    /// What the box says now, or nothing while no box is up.
    std::optional<std::string> Said() {
        const Studio::Dialogue::DialogueBox* box = System().Box();
        if (!System().IsBoxShown() || !box || !box->BodyText) return std::nullopt;
        return box->BodyText->PlainText();
    }

    static bool Says(const std::optional<std::string>& said, const char* id) {
        const std::string words = Studio::Presentation::Localised(id);
        return said && said->starts_with(words.substr(0, 20));
    }

    /// Whether the mentor's words on the walk opened with praise, the last time they were waited for.
    bool Praised = false;

    /// The player's hero who acts now, when he waits for the player.
    static BehaviourPlayerControl* Waiting() {
        const auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
        const auto* acting = battle ? battle->CurrentCombatEntity.Get() : nullptr;
        auto* control = acting ? dynamic_cast<BehaviourPlayerControl*>(acting->Behaviour.get()) : nullptr;
        return control && control->IsWaitingForInput() ? control : nullptr;
    }

    /// Reads the mentor's first words on, then steps until he speaks of what the turn has led to: whether the lesson's
    /// instruction or its finger came on the way.
    bool AskedForTheWalk() {
        bool asked = false;
        Praised = false;
        // The field's notes, which he waits for, are tapped away as they ask.
        StepUntil(
            "the mentor's first words",
            [&] {
                if (NoteSaysToTapIt()) Play("tap note within 1");
                return Says(Said(), "BATTLE_FIRST_1");
            },
            40);
        Play("read line within 30");
        StepUntil(
            "the mentor's words on what the turn has led to",
            [&] {
                const std::optional<std::string> said = Said();
                asked = asked || Says(said, "BATTLE_FIRST_DO") || Engine::Scenes().FindObject("Dialogue/Box/DragHere");
                Praised = Praised || Says(said, "BATTLE_FIRST_2");
                return asked || Praised || Says(said, "BATTLE_FIRST_EARLY") || Says(said, "BATTLE_FIRST_NONE");
            },
            30);
        return asked;
    }

    /// The hero, dragged to a cell inside the blue line, walks there and the lesson, read on, ends on the mentor's
    /// words on the walk: the lesson's instruction and its finger never come.
    void ExpectTheWalkAndNoSecondAsk() {
        const Korvex::Combat::KorvexGridCell* from = Waiting()->Combatant()->OccupiedCell();
        Play("drag field Brannoc to 2,3");
        EXPECT_FALSE(AskedForTheWalk()) << "the lesson asked again for the drag that was made";
        EXPECT_FALSE(Praised) << "the mentor praised a walk that he had not asked for";
        const BehaviourPlayerControl* control = Waiting();
        ASSERT_TRUE(control) << "the hero does not wait for the player after his walk";
        EXPECT_NE(control->Combatant()->OccupiedCell(), from) << "the drag did not walk the hero";
    }
};

TEST_P(LessonDoneEarly, ADragWhileTheNotesAreReadWalksTheHeroAndIsNotAskedForAgain) {
    ChooseTheLanguage();
    Play(Testing::ToTheFirstBattle + "wait text \"Rough ground\" within 30\nwait 1");
    ASSERT_TRUE(System().IsRunning() && !System().IsBoxShown()) << "the lesson is not reading the notes";
    ASSERT_TRUE(Waiting()) << "no hero of the player's waits for the player";
    ExpectTheWalkAndNoSecondAsk();
}

TEST_P(LessonDoneEarly, ADragAsTheFieldFirstShowsIsNotAskedForAgain) {
    ChooseTheLanguage();
    Play(Testing::ToTheFirstBattle);
    StepUntil("the first hero to wait for the player", [] { return Waiting() != nullptr; }, 30);
    ExpectTheWalkAndNoSecondAsk();
}

// A first hero whose whole turn is over while the notes are read leaves the lesson nothing to ask of him; the next hero
// is not asked for his walk, with the bubble and the finger on the first.
TEST_P(LessonDoneEarly, AFirstHerosWholeTurnWhileTheNotesAreReadIsNotAskedForAgain) {
    ChooseTheLanguage();
    Play(Testing::ToTheFirstBattle + "wait text \"Rough ground\" within 30\nwait 1");
    ASSERT_TRUE(System().IsRunning() && !System().IsBoxShown()) << "the lesson is not reading the notes";
    ASSERT_TRUE(Waiting()) << "no hero of the player's waits for the player";
    const Korvex::Combat::Combatant* first = Waiting()->Combatant();
    Play("act Brannoc end turn");
    StepUntil(
        "the next hero to wait for the player", [&] { return Waiting() != nullptr && Waiting()->Combatant() != first; },
        30);
    EXPECT_FALSE(AskedForTheWalk()) << "the lesson asked the next hero for the first hero's walk";
    EXPECT_FALSE(Praised) << "the mentor praised a turn that was ended with no walk";
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonDoneEarly,
                         testing::Values(Testing::Reading{{1280, 720}, "English"},
                                         Testing::Reading{{2520, 1080}, "English"}),
                         Testing::ReadingName);

}  // namespace
