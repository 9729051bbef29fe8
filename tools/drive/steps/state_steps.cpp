// Following the state machine, and what start-up depends on.
#include "core/core_manager.h"
#include "drive/steps/steps.h"
#include "engine/base/text.h"
#include "state/state_manager.h"

namespace Drive {
namespace {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;
using Studio::StateManagement::StateType;

StateType StateNamed(const std::string& name) {
    const StateType state = StateType::Named(name);
    if (!state) throw Failure(fmt::format("'{}' is not a state", name));
    return state;
}

bool IsSettledIn(Driver& driver, StateType state) {
    driver.App();
    return StateManager::CurrentState() == state && !StateManager::IsChangingState();
}

void WaitForState(Driver& driver, StateType state, double limit) {
    driver.StepUntil("the state " + state.Name(), [&] { return IsSettledIn(driver, state); }, limit);
}

/// The kind of the critical error that is shown; empty when none is.
std::string ShownError(Driver& driver) {
    driver.App();
    if (CoreManager::IsNull() || !CoreManager::Instance()->CriticalError()) return {};
    return Engine::EnumName(*CoreManager::Instance()->CriticalError());
}

std::string DescribeState(Driver& driver) {
    if (!driver.IsRunning() || !StateManager::CurrentState()) return {};
    std::string text =
        fmt::format("state: {} under {}", StateManager::CurrentState().Name(), StateManager::CurrentMajorState().Name());
    if (StateManager::IsChangingState()) text += ", changing to " + StateManager::NextState().Name();
    if (!ShownError(driver).empty()) text += ", critical error " + ShownError(driver);
    return text;
}

}  // namespace

void AddStateSteps(StepTable& steps) {
    steps.Add("wait state", "STATE [within SECONDS]: until it is current and the change has ended",
              [](Driver& driver, Arguments& words) {
                  const StateType state = StateNamed(words.Word());
                  WaitForState(driver, state, words.Limit());
              });
    steps.Add("expect state", "STATE", [](Driver& driver, Arguments& words) {
        if (!IsSettledIn(driver, StateNamed(words.Word()))) throw Failure("the game is not resting in that state");
    });
    steps.Add("go to state", "STATE [under MAJOR]: requests the change as code would, and waits for it",
              [](Driver& driver, Arguments& words) {
                  const StateType state = StateNamed(words.Word());
                  driver.App();
                  StateManager::ChangeState(state, words.Accept("under") ? StateNamed(words.Word()) : StateType());
                  WaitForState(driver, state, Driver::DefaultWaitLimit);
              });
    steps.Add("wait critical error", "KIND [within SECONDS]", [](Driver& driver, Arguments& words) {
        const std::string kind = words.Word();
        driver.StepUntil("the critical error " + kind, [&] { return ShownError(driver) == kind; }, words.Limit());
    });
    steps.Add("app version", "VERSION|own: what the next launches take themselves to be", [](Driver& driver, Arguments& words) {
        driver.Options.Application.Version = words.Accept("own") ? Korvex::Version() : words.Word();
    });
    steps.Reporters.push_back(DescribeState);
}

}  // namespace Drive
