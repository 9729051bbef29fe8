/*
 * Finds the tutorial's director or the battle's simulator in the loaded scenes when a dialogue is
 * skipped, and does nothing if it is absent.
 */
#include "dialogue/tutorial/ftue_skipped_handlers.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "core/input_gate.h"
#include "dialogue/tutorial/ftue_master.h"
#include "engine/async/waits.h"
#include "engine/scene/world.h"
#include "state/state_manager.h"

namespace Korvex {

using Studio::StateManagement::StateManager;

Engine::Task<> FTUESkippedHandler::OnDialogueSkipped() {
    if (auto* master = Engine::Scenes().FindComponent<Combat::FTUEMaster>()) master->End();
    co_return;
}

Engine::Task<> FTUEMercSkippedHandler::OnDialogueSkipped() {
    auto* simulator = Engine::Scenes().FindComponent<Combat::CombatSimulator>();
    if (!simulator) co_return;
    simulator->SkipEncounterVictory();
    // Not awaited, so the skip completes without waiting for the results.
    WaitForStateChange().Forget();
}

Engine::Task<> FTUEMercSkippedHandler::WaitForStateChange() {
    // Input stays as it is while a change of state is still running, even if `PostBattle` is
    // already the current one.
    co_await Engine::WaitUntil(
        [] { return StateManager::IsState<State::PostBattle>() && !StateManager::IsChangingState(); });
    Studio::Core::EventSystemSingleton::AllowInput();
    if (auto* gate = Studio::Core::EventSystemSingleton::Instance()) gate->Enable();
}

}  // namespace Korvex
