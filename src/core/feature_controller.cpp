#include "core/feature_controller.h"

#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "world/map/map_data.h"

namespace Korvex::FeatureController {
namespace {

constexpr const char* BarracksEncounter = "L0_R1_Progression_1_Priestess_Tutorial";

}  // namespace

bool IsFeatureUnlocked(Feature feature) {
    const auto* database = Studio::Core::CoreManager::DB();
    return IsFeatureUnlocked(feature, database ? database->Get<Map::MapData>().get() : nullptr);
}

bool IsFeatureUnlocked(Feature feature, const Map::MapData* map) {
    const int loop = map ? map->LoopIndex.Value() : 0;
    const auto anyRegion = [map](auto test) { return map && map->MapRegions.Find(test); };
    switch (feature) {
        case Feature::DailyLogin:
        case Feature::BuildingRewards:
        case Feature::Lore:
        case Feature::BuildingRevealTutorial:
            return loop >= 1;
        case Feature::BundleModal:
            return loop >= 2;
        case Feature::Dungeon:
            return loop >= 3;
        case Feature::Synergy:
            return loop >= 1 || anyRegion([](const Map::MapRegionData& region) { return region.IsComplete.Value(); });
        case Feature::Barracks:
            return loop >= 1 || anyRegion([](const Map::MapRegionData& region) {
                       return region.CompletedEncounters.ContainsValue(BarracksEncounter);
                   });
        default:
            return true;
    }
}

}  // namespace Korvex::FeatureController
