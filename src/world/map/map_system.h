#pragma once

#include "combat/simulation/references.h"
#include "core/core_manager.h"
#include "core/encounter_region_type.h"

namespace Engine {
class Sprite;
}

namespace Korvex::Map {

/// Where a battle was picked, which decides how its result is recorded.
ENGINE_ENUM(EncounterSource, Campaign, Dungeon, Test, Dialogue);

// TODO: a placeholder with no map.
class MapSystem : public Engine::Component, public Studio::Core::ICoreSystem<MapSystem> {
public:
    Engine::Task<> InitialiseAsync() { return {}; }
    std::shared_ptr<Engine::Sprite> GetRegionLoadingSprite(EncounterRegionType) const { return nullptr; }

    std::shared_ptr<Combat::EncounterMaster> EncounterMaster;

    /// The battle to be fought next, and the ids of the heroes who go into it; -1 is an empty slot.
    std::string PendingEncounter;
    Combat::AssetReferenceEncounterTheme PendingEncounterThemeAssetRef;
    EncounterSource PendingEncounterSource = EncounterSource::Campaign;
    EncounterRegionType PendingEncounterRegion{};
    std::string PendingEncounterNodeID;
    std::string PendingEncounterNodeDesc;
    std::vector<int> TeamIDs;

private:
    void OnWake() override { Studio::Core::CoreManager::RegisterCoreGameplaySystem(this); }
};

}  // namespace Korvex::Map
