// Starts a battle without the state machine: a scene that holds the loader loads a battle driver from its reference,
// loads the battle and runs it. No code refers to it. The populator beside it has no behaviour.
#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class CombatSimulator;

using AssetReferenceCombatSimulator = Engine::ComponentReference<CombatSimulator>;

class CombatSimulatorLoader : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatSimulatorLoader>& type);

    /// Starts loading and running without waiting. A fault ends it, and is only the unawaited task's.
    void LoadCombatSimulator();

    /// A template that carries a `CombatSimulator`. Its copy lives under the loader.
    AssetReferenceCombatSimulator SimulatorRef;
    /// Null until the template has loaded and been copied.
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;

private:
    void OnStart() override;
    Engine::Task<> LoadCombatSimulatorAsync();
};

class CombatSimulatorPopulator : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatSimulatorPopulator>& type);
};

}  // namespace Korvex::Combat
