/*
 * Leaving either panel is a change of state, while a replay stays in the scene: the panel hides
 * itself, then a coroutine resets the battle it refers to and runs it again.
 */
#include "combat/hud/results/result_panels.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "engine/reflect/type.h"
#include "state/state_manager.h"
#include "state/states.h"

namespace Korvex::Combat {

using Studio::StateManagement::StateManager;

void CombatVictoryScreen::Describe(Engine::Type<CombatVictoryScreen>& type) {
    type.Field("CombatSimulator", &CombatVictoryScreen::CombatSimulator);
    type.Action("Exit", &CombatVictoryScreen::Exit);
    type.Action("Replay", &CombatVictoryScreen::Replay);
}

void CombatVictoryScreen::Exit() {
    StateManager::ChangeState<State::Campaign, State::Hub>();
}

void CombatVictoryScreen::Replay() {
    Owner().SetActive(false);
    StartReplayAsync().Forget();
}

Engine::Task<> CombatVictoryScreen::StartReplayAsync() {
    // The coroutine works on its own copy of the reference, so nothing after the wait reads the
    // panel; the second test covers a reference that has emptied by the time the reset ends.
    const Engine::Ref<Combat::CombatSimulator> battle = CombatSimulator;
    if (!battle) co_return;
    co_await battle->ResetSimulationAsync();
    if (battle) battle->Run();
}

void CombatDefeatScreen::Describe(Engine::Type<CombatDefeatScreen>& type) {
    type.Action("Exit", &CombatDefeatScreen::Exit);
}

void CombatDefeatScreen::Exit() {
    StateManager::ChangeState<State::Campaign, State::Hub>();
}

}  // namespace Korvex::Combat
