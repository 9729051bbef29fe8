#include "dialogue/tutorial/ftue_controller.h"

#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "state/state_manager.h"

namespace Korvex {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;
using Studio::StateManagement::StateType;

void FTUEController::OnEnterState(State::FTUE, StateType) {
    RunAsync().Forget();
}

void FTUEController::OnExitState(State::FTUE, StateType) {
    CoreManager::Instance()->ReadyToPreload();
}

Engine::Task<> FTUEController::RunAsync() {
    co_await StateManager::WaitForStateTransitionComplete<State::FTUE>();
    co_await CoreManager::Instance()->CheckTermsAndConditionsAsync();
    co_await CoreManager::DB()->GenerateDefaultSave();
    StateManager::ChangeState<State::Blackboard>();
}

}  // namespace Korvex
