#pragma once

#include "state/state_manager.h"
#include "support/save_fixture.h"

namespace Testing {

/// A loaded save and a state machine of its own, with a screen cover that opens and closes at once, resting in
/// `Blackboard`. `States` is the body of a `!StateMaster` and must list `Blackboard`.
class StateFlowFixture : public SaveFixture {
protected:
    void SetUp() override;

    /// Requests the change and steps until it is over, a change that a cinematic interrupts included.
    template <class S>
    void Go(Studio::StateManagement::StateType major = {}) {
        Studio::StateManagement::StateManager::ChangeState<S>(major);
        StepThroughChange();
    }

    std::string States;

private:
    void StepThroughChange();
};

}  // namespace Testing
