// The saved buildings of the town, one record per building. Owned by the database manager; the building collection
// service creates the records, and the building features change their variables.
#pragma once

#include "data/save/database_object.h"

namespace Korvex::Buildings {

namespace Save = Studio::Data::Database;

class BuildingUpgradeData : public Save::DatabaseObjectVariableGeneric<BuildingUpgradeData> {
public:
    /// How many levels of the track have been bought.
    Save::DatabaseObjectVariable<int> UpgradeIndex{this, "UpgradeIndex"};
};

class BuildingInitData : public Save::DatabaseObjectVariableGeneric<BuildingInitData> {
public:
    /// The name of the state that the building's screen opens.
    Save::DatabaseObjectVariable<std::string> State{this, "State"};
    /// In clock seconds; 0 when never claimed.
    Save::DatabaseObjectVariable<double> LastDailyClaimTime{this, "LastDailyClaimTime"};
    Save::DatabaseObjectVariable<bool> Revealed{this, "Revealed"};
    /// By the name of the upgrade track.
    Save::DatabaseObjectVariableDictionary<BuildingUpgradeData> Upgrades{this, "Upgrades"};
};

class BuildingData : public Save::DatabaseObjectBase {
public:
    /// Null when the building has no record.
    std::shared_ptr<BuildingInitData> FindBuilding(std::string_view state) const {
        return Buildings_.Find([&](const BuildingInitData& building) { return building.State.Value() == state; });
    }

    Save::DatabaseVariableList<BuildingInitData> Buildings_{this, "_Buildings"};
};

}  // namespace Korvex::Buildings
