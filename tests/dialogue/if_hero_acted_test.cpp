// A step whose own steps run only while the hero who acts has done nothing yet this turn, or only once he has.
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/battle_action.h"
#include "dialogue/tutorial/strike_hint_steps.h"
#include "engine/scene/scene_object.h"
#include "support/battle_fixture.h"
#include "support/dialogue_step_fixture.h"

namespace {

using Korvex::Combat::BattleAction;
using Korvex::Combat::BehaviourPlayerControl;

class IfHeroActed : public Testing::DialogueStepFixture<Testing::BattleFixture> {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(
            "Test/Hand: !TestFighter {BehaviourOverride: Behaviours/Player}\n"
            "Test/Target: !TestFighter {Health: 60, BehaviourOverride: Test/Idle}\n");
    }

    BehaviourPlayerControl& Control() const { return static_cast<BehaviourPlayerControl&>(*Hero().Behaviour); }

    void WaitForInput() {
        PlayToTurnOf(Hero());
        StepUntil("the hero to wait for input", [&] { return Control().IsWaitingForInput(); }, 60);
    }

    /// Which of the two steps, one for a hero who has not acted and one for a hero who has, let their steps run.
    std::pair<bool, bool> StepsThatRun() {
        return {StepRuns("IfHeroActedAction: {Acted: false}"), StepRuns("IfHeroActedAction: {Acted: true}")};
    }
};

TEST_F(IfHeroActed, ItsStepsRunOnlyAsTheHeroStandsThisTurn) {
    using Runs = std::pair<bool, bool>;
    const std::string room = "{Legend: {t: Test/Target}, Map: \"t . . .\\n. . . .\\n. . . 1\"}";
    {
        SCOPED_TRACE("before his first move");
        LoadRoom(room, {"Test/Hand"});
        WaitForInput();
        EXPECT_EQ(StepsThatRun(), Runs(true, false));
    }
    {
        SCOPED_TRACE("on his way, and after a walk");
        Control().ActAsync(BattleAction::Move(Cell(3, 2))).Forget();
        EXPECT_EQ(StepsThatRun(), Runs(false, true));
        StepUntil("the walk to end", [&] { return Control().IsWaitingForInput(); }, 60);
        ASSERT_EQ(Hero().OccupiedCell(), &Cell(3, 2));
        EXPECT_EQ(StepsThatRun(), Runs(false, true));
        UnloadBattle();
    }
    {
        SCOPED_TRACE("after a blow from where he stands");
        LoadRoom("{Legend: {t: Test/Target}, Map: \". . . .\\n. . t 1\"}", {"Test/Hand"});
        WaitForInput();
        EXPECT_EQ(StepsThatRun(), Runs(true, false));
        Control().ActAsync(BattleAction::Attack(Enemy())).Forget();
        EXPECT_EQ(StepsThatRun(), Runs(false, true));
        UnloadBattle();
    }
    {
        SCOPED_TRACE("with no battle");
        EXPECT_EQ(StepsThatRun(), Runs(true, false));
    }
}

}  // namespace
