// A step whose own steps run only when an object is shown, or only when it is not: the rest are left out.
#include "dialogue/generic_actions.h"
#include "engine/scene/scene_object.h"
#include "support/dialogue_step_fixture.h"
#include "support/game_fixture.h"

namespace {

using Studio::Dialogue::IfShownAction;

class IfShown : public Testing::DialogueStepFixture<Testing::GameFixture> {};

TEST_F(IfShown, ItsStepsRunOnlyWhenTheObjectStandsAsItAsks) {
    struct Case {
        const char* Name;
        bool LampShown;
        bool WantsShown;
        bool Runs;
    };
    for (const auto& [name, lampShown, wantsShown, runs] : std::initializer_list<Case>{
             {"shown, as asked", true, true, true},
             {"hidden, but asked to be shown", false, true, false},
             {"shown, but asked to be hidden", true, false, false},
             {"hidden, as asked", false, false, true},
         }) {
        SCOPED_TRACE(name);
        Engine::SceneObject& lamp = Build("Name: Lamp");
        lamp.SetActive(lampShown);
        EXPECT_EQ(StepRuns(std::string("IfShownAction: {SceneObjectPath: Lamp, Time: 0.2, Shown: ") +
                           (wantsShown ? "true" : "false") + "}"),
                  runs);
        lamp.Destroy();
        Step();
    }
}

// A screen that is still coming in is waited for: the object shown a moment after the step begins counts as shown.
TEST_F(IfShown, AnObjectShownWhileItWaitsCounts) {
    Engine::SceneObject& lamp = Build("Name: Lamp");
    lamp.SetActive(false);
    Engine::SceneObject& step = Build("IfShownAction: {SceneObjectPath: Lamp, Time: 1}\nChildren: {Said: {}}");
    auto running = step.GetComponent<IfShownAction>()->Do({});
    Step(3);
    lamp.SetActive(true);
    Await(std::move(running));
    EXPECT_TRUE(step.Child(0).ActiveSelf());
}

}  // namespace
