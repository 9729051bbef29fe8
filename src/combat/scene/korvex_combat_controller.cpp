/*
 * Loads the scene first, since the simulator is searched for in it, and runs the battle only once
 * the simulator's own load has ended. Unloading goes backwards, so the simulator unloads while its
 * scene still stands.
 */
#include "combat/scene/korvex_combat_controller.h"

#include "combat/simulation/battle/combat_simulator.h"

namespace Korvex::Combat {

Engine::Task<> KorvexCombatController::LoadStateData(State::Combat) {
    co_await LoadSceneAsync();
    CombatSimulator = Engine::Scenes().FindComponent<Combat::CombatSimulator>();
    if (!CombatSimulator) throw std::runtime_error(SceneAssetRef.Address() + " has no CombatSimulator");
    co_await CombatSimulator->LoadAsync();
    CombatSimulator->Run();
}

Engine::Task<> KorvexCombatController::UnloadStateData(State::Combat) {
    if (CombatSimulator) co_await CombatSimulator->UnloadAsync();
    CombatSimulator = nullptr;
    co_await UnloadSceneAsync();
}

}  // namespace Korvex::Combat
