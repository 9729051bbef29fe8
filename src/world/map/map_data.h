// The saved campaign map. Owned by the database manager. Times are clock seconds.
#pragma once

#include "core/encounter_region_type.h"
#include "data/save/database_object.h"

namespace Korvex::Map {

namespace Save = Studio::Data::Database;

struct PendingEncounterCompletionData {
    std::string EncounterID;
    /// -1 for the region's miniboss.
    int NodePositionIndex = -1;
    bool RegionComplete = false;
};

class MapEncounterData : public Save::DatabaseObjectVariableGeneric<MapEncounterData> {
public:
    Save::DatabaseObjectVariable<int> PositionIndex{this, "PositionIndex"};
    Save::DatabaseObjectVariable<std::string> EncounterID{this, "EncounterID"};
    Save::DatabaseObjectVariable<int> AttemptedCount{this, "AttemptedCount"};
    Save::DatabaseObjectVariable<bool> Completed{this, "Completed"};

    /// Not saved: the region screen reveals this node with an animation.
    bool New = false;
};

class MapRegionData : public Save::DatabaseObjectVariableGeneric<MapRegionData> {
public:
    Save::DatabaseObjectVariable<EncounterRegionType> Region{this, "Region"};
    Save::DatabaseObjectVariable<bool> IsComplete{this, "IsComplete"};
    Save::DatabaseObjectVariable<int> MiniBossAttempts{this, "MiniBossAttempts"};
    Save::DatabaseVariableList<MapEncounterData> ActiveEncounters{this, "ActiveEncounters"};
    Save::DatabaseValueList<std::string> CompletedEncounters{this, "CompletedEncounters"};

    /// Not saved: the win that the map screen has yet to show.
    std::optional<PendingEncounterCompletionData> PendingCompleteData;
};

class SeenRegionData : public Save::DatabaseObjectVariableGeneric<SeenRegionData> {
public:
    Save::DatabaseObjectVariable<EncounterRegionType> RegionType{this, "RegionType"};
    Save::DatabaseValueList<int> SeenIndices{this, "SeenIndices"};
};

// TODO: the map's own operations on this record.
class MapData : public Save::DatabaseObjectBase {
public:
    Save::DatabaseObjectVariable<int> LoopIndex{this, "LoopIndex"};
    Save::DatabaseObjectVariable<bool> LoopComplete{this, "LoopComplete"};
    /// 0 makes the next refresh due at once.
    Save::DatabaseObjectVariable<double> LastMapResetTime{this, "LastMapResetTime"};
    Save::DatabaseVariableList<MapRegionData> MapRegions{this, "MapRegions"};
    Save::DatabaseObjectVariable<std::string> BossEncounterID{this, "BossEncounterID"};
    Save::DatabaseObjectVariable<int> BossEncounterAttempts{this, "BossEncounterAttempts"};
    Save::DatabaseVariableList<SeenRegionData> SeenRegions_{this, "_SeenRegions"};
};

}  // namespace Korvex::Map
