#pragma once

#include "state/listener_handler_component.h"

namespace Korvex {

// TODO: a placeholder with no tutorial. It asks for the terms, creates the default save and goes back to loading.
class FTUEController : public Studio::StateManagement::ListenerHandlerComponent,
                       public Studio::StateManagement::IStateHandler<State::FTUE> {
private:
    void OnEnterState(State::FTUE, Studio::StateManagement::StateType previousState) override;
    void OnExitState(State::FTUE, Studio::StateManagement::StateType nextState) override;
    Engine::Task<> RunAsync();
};

}  // namespace Korvex
