// The catalogue of acts, regions and encounters. Read-only content, which the map service loads and keeps.
#pragma once

#include "combat/simulation/encounters/encounter.h"
#include "core/encounter_region_type.h"
#include "core/items/game_object_type.h"
#include "data/save/cohorts/cohort_values.h"

namespace Engine {
class Sprite;
class Texture;
}  // namespace Engine

namespace Korvex::Combat {

struct RegionMetaData {
    static void Describe(Engine::Type<RegionMetaData>& type);

    EncounterRegionType Region = EncounterRegionType::Forest;
    /// A text key.
    std::string RegionName;
    /// Text keys of the lines under the land's name on the war map, while it waits for a later act and once it is
    /// won: a name in the plural takes the verb and the participle in the plural.
    std::string SealedText = "OPENS_IN_ACT";
    std::string WonText = "MAP_LAND_WON";
    /// How many nodes a refresh of the map fills.
    int NodeCount = 0;
    int LoopUnlocked = 0;
    std::shared_ptr<Engine::Sprite> RegionImage;
    std::shared_ptr<Engine::Texture> MapImage;
    Engine::AssetReferenceT<Engine::Sprite> LoadingBackground;
};

/// One region in one act.
class EncounterRegion : public Engine::Asset {
public:
    static void Describe(Engine::Type<EncounterRegion>& type);

    int Loop = 0;
    Korvex::EncounterRegionType EncounterRegionType = EncounterRegionType::Forest;
    AssetReferenceEncounterTheme EncounterThemeAssetRef;
    /// By ID.
    std::vector<std::string> Encounters;
    int TotalNonMinibossNodeSlots = 4;
    int ProgressionsPerRefresh = 1;
};

/// One act.
class EncounterLoop : public Engine::Asset {
public:
    static void Describe(Engine::Type<EncounterLoop>& type);

    /// Those of the player's cohort.
    const Encounter::RewardList& LoopRewards() const { return CohortLoopRewards.GetValue(); }

    int Loop = 0;
    std::vector<std::shared_ptr<EncounterRegion>> EncounterRegions;
    std::string BossEncounter;
    /// Whose loading background the boss battle borrows.
    EncounterRegionType BossEncounterRegionType = EncounterRegionType::Forest;
    AssetReferenceEncounterTheme BossEncounterThemeAssetRef;
    Cohorts::EndOfActRewardList CohortLoopRewards;
};

class EncounterMaster : public Engine::Asset {
public:
    static void Describe(Engine::Type<EncounterMaster>& type);

    // Each gives the first match, or null.
    std::shared_ptr<Encounter> GetEncounter(std::string_view encounterID) const;
    std::shared_ptr<EncounterLoop> GetLoop(int loop) const;
    const RegionMetaData* GetRegionMetaData(EncounterRegionType region) const;

    /// The price of refreshing the map early.
    Studio::Core::GameObjectTypeName LoopRefreshCostType;
    int LoopRefreshCostValue = 0;
    /// Factors on what an encounter gives when it is won again.
    float EncounterReplaySoftCurrencyModifier = 1;
    float EncounterReplayXPModifier = 1;
    /// The hero slots on the line-up screen.
    Engine::Color NormalEncounterColour{1};
    Engine::Color DifficultEncounterColour{1};
    std::vector<RegionMetaData> RegionData;
    std::vector<std::shared_ptr<EncounterLoop>> Loops;
    std::vector<std::shared_ptr<Encounter>> Encounters;

private:
    void CheckIDs(Engine::Problems& problems) const;
};

}  // namespace Korvex::Combat
