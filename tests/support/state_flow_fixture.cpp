/*
 * Brings up a state machine for a test to drive: a save is loaded, States becomes an asset, a
 * manager is built on it and taken to Blackboard. States must be filled before SetUp runs, as the
 * asset is made from it there.
 */
#include "support/state_flow_fixture.h"

#include "core/core_manager.h"
#include "core/services/i_screen_transition.h"
#include "engine/base/text.h"

namespace Testing {

namespace {

class InstantCover : public Engine::Component, public Studio::StateManagement::IScreenTransition {
    bool IsTransitionActive() const override { return false; }
    bool IsActive() const override { return false; }
    Engine::Task<> StartIntro() override { return {}; }
    Engine::Task<> StartOutro() override { return {}; }
    void CompleteIntro() override {}
    void CompleteOutro() override {}
};

}  // namespace

void StateFlowFixture::SetUp() {
    SaveFixture::SetUp();
    Load();
    // Each further line is indented by two as well, so a body of several lines nests whole under
    // the key.
    Define("Test/FlowStates: !StateMaster\n  " + Engine::ReplaceAll(States, "\n", "\n  "));
    Engine::SceneObject& machine = Build("StateManager: {StateMaster: Test/FlowStates}");
    // Provided before the first change below, so that Go already finds this cover.
    Studio::Core::CoreManager::Provide<Studio::StateManagement::IScreenTransition>(
        machine.AddComponent<InstantCover>());
    Step(2);
    Go<Korvex::StateManagement::State::Blackboard>();
}

void StateFlowFixture::StepThroughChange() {
    // An interrupted change is taken up again on the next frame.
    Step(2);
    StepUntil("the change", [] { return !Studio::StateManagement::StateManager::IsChangingState(); });
}

}  // namespace Testing
