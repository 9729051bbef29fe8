#include "combat/simulation/loading/combat_simulator_loader.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

using Engine::Ref;

void CombatSimulatorLoader::Describe(Engine::Type<CombatSimulatorLoader>& type) {
    type.Field("SimulatorRef", &CombatSimulatorLoader::SimulatorRef, Engine::Required);
    type.Action("LoadCombatSimulator", &CombatSimulatorLoader::LoadCombatSimulator);
}

void CombatSimulatorLoader::OnStart() {
    LoadCombatSimulator();
}

void CombatSimulatorLoader::LoadCombatSimulator() {
    LoadCombatSimulatorAsync().Forget();
}

Engine::Task<> CombatSimulatorLoader::LoadCombatSimulatorAsync() {
    // A template's own objects never join a scene, so its driver could not reach its rooms: it is copied under the
    // loader instead.
    CombatSimulator = co_await SimulatorRef.InstantiateAsync(Ref<Engine::SceneObject>(&Owner()));
    co_await CombatSimulator->LoadAsync();
    CombatSimulator->Run();
}

void CombatSimulatorPopulator::Describe(Engine::Type<CombatSimulatorPopulator>&) {}

}  // namespace Korvex::Combat
