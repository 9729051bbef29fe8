#pragma once

#include "core/core_manager.h"

namespace Korvex::Map {

// TODO: a placeholder with no map.
class MapSystem : public Engine::Component, public Studio::Core::ICoreSystem<MapSystem> {
public:
    Engine::Task<> InitialiseAsync() { return {}; }

private:
    void OnWake() override { Studio::Core::CoreManager::RegisterCoreGameplaySystem(this); }
};

}  // namespace Korvex::Map
