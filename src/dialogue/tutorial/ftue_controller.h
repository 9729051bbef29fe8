#pragma once

#include "state/listener_handler_component.h"

namespace Korvex {

/// The controller of the first-time tutorial. It shows the start-up prompt and the terms, runs the tutorial's
/// dialogue, gives the player the default save and goes back to loading.
// TODO: the tutorial scene, its timeline and its battle; until then the tutorial is its dialogue alone.
class FTUEController : public Studio::StateManagement::ListenerHandlerComponent,
                       public Studio::StateManagement::IStateHandler<State::FTUE> {
public:
    static void Describe(Engine::Type<FTUEController>& type);

    /// The dialogue that the tutorial runs.
    std::string TutorialDialogueID = "FTUE_Welcome";

private:
    void OnEnterState(State::FTUE, Studio::StateManagement::StateType previousState) override;
    void OnExitState(State::FTUE, Studio::StateManagement::StateType nextState) override;
    Engine::Task<> RunAsync();
};

}  // namespace Korvex
