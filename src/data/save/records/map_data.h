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

    /// True when no active encounter stands on that node.
    bool IsPositionFree(int index) const;
    /// A free node of the region's first `nodeSlots`, drawn at random from the game's dice, keeping the node of a
    /// pending completion free. 0 when every node is taken.
    int GetPositionIndex(int nodeSlots) const;

    /// Not saved: the win that the map screen has yet to show.
    std::optional<PendingEncounterCompletionData> PendingCompleteData;
};

class SeenRegionData : public Save::DatabaseObjectVariableGeneric<SeenRegionData> {
public:
    Save::DatabaseObjectVariable<EncounterRegionType> RegionType{this, "RegionType"};
    Save::DatabaseValueList<int> SeenIndices{this, "SeenIndices"};
};

class MapData : public Save::DatabaseObjectBase {
public:
    /// Whether a region of that kind has been revealed at that slot of the map screen.
    bool HasSeenRegion(EncounterRegionType type, int index) const;
    /// Does not push.
    void MarkRegionSeen(EncounterRegionType type, int index);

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
