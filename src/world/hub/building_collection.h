// TODO: only what the save upgrade reads. The hub's building service and its configuration take this file's place.
#pragma once

#include "core/core_manager.h"
#include "engine/assets/asset.h"

namespace Korvex::Buildings {

struct BuildingConfig {
    std::string State;
    /// The loop from which the building is available.
    int LevelUnlocked = 0;
    bool RequiresReveal = false;
};

class BuildingMaster : public Engine::Asset {
public:
    std::vector<BuildingConfig> BuildingConfigs;
};

class BuildingCollection : public Engine::Component, public Studio::Core::ICoreSystem<BuildingCollection> {
public:
    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    Engine::AsyncManualResetEvent InitialisedWaitHandle;
};

}  // namespace Korvex::Buildings
