// A speaker who is due while a figure's profile stands open waits until it is closed: one window speaks at a time,
// and the box does not hide the foot of the profile.
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "dialogue/game_dialogue_fixture.h"
#include "engine/scene/world.h"

namespace {

class BoxAfterProfile : public Testing::GameDialogueFixture {};

TEST_F(BoxAfterProfile, TheMentorWaitsForAnOpenProfileToClose) {
    Play(Testing::ToTheFirstBlow);
    auto& view = *Engine::Ref(Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>());
    auto& battle = *Engine::Ref(Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>());
    ASSERT_FALSE(System().IsBoxShown()) << "the mentor spoke before the hero's walk was seen";
    // Held as the hero walks: the profile of a foe opens before the mentor's words on the blow are due.
    view.ShowCombatantInspector(*Engine::Ref(battle.Enemies.front()));
    StepUntil("the profile to open", [&] { return view.InspectModal->ActiveInHierarchy(); }, 2);
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        ASSERT_FALSE(System().IsBoxShown()) << "the mentor's box opened over the profile";
    }
    ASSERT_TRUE(System().IsRunning()) << "the mentor is still to speak";
    // Its close button still answers: the mentor waiting holds nothing back.
    Play("tap InspectModal/Window/CloseButton\nwait no object InspectModal within 2");
    StepUntil("the mentor to speak", [&] { return System().IsBoxShown(); }, 5);
}

}  // namespace
