// The player's saved progress in the dungeon branches.
#pragma once

#include <span>

#include "data/save/database_object.h"

namespace Korvex::Map {

namespace Save = Studio::Data::Database;

/// The player's progress in one branch.
class BranchData : public Save::DatabaseObjectVariableGeneric<BranchData> {
public:
    /// Floors won, which is also the index of the next floor to fight.
    Save::DatabaseObjectVariable<int> FloorIndex{this, "FloorIndex"};
    /// Battles lost on the current floor.
    Save::DatabaseObjectVariable<int> CurrentFloorAttempts{this, "CurrentFloorAttempts"};
    /// The heroes last sent in, as "|5|-1|12".
    Save::DatabaseObjectVariable<std::string> Team{this, "Team"};
    /// Set when the branch unlocks, cleared when the player first opens it.
    Save::DatabaseObjectVariable<bool> New{this, "New"};
    /// Clock seconds of the last floor won.
    Save::DatabaseObjectVariable<double> CompletedFloorTimestamp{this, "CompletedFloorTimestamp"};

    /// Pieces that are not whole numbers are skipped.
    std::vector<int> GetTeam() const;
    void SetTeam(std::span<const int> ids);
};

/// A branch is unlocked for the player exactly when it has a record here.
class PlayerDungeonData : public Save::DatabaseObjectBase {
public:
    Save::DatabaseObjectVariableDictionary<BranchData> Branches{this, "Branches"};
};

/// How many players stand at one floor of a branch.
class GlobalBranchFloorData : public Save::DatabaseObjectVariableGeneric<GlobalBranchFloorData> {
public:
    Save::DatabaseObjectVariable<int> PlayerCount{this, "PlayerCount"};
};

/// One branch's floors, under "Floor0", "Floor1" and so on.
class GlobalBranchData : public Save::DatabaseObjectVariableGeneric<GlobalBranchData> {
public:
    Save::DatabaseObjectVariableDictionary<GlobalBranchFloorData> Floors{this, "Floors"};
};

/// The standings of all players, kept by the server; the game only reads them.
class GlobalDungeonData : public Save::GlobalDatabaseObject {
public:
    Save::DatabaseObjectVariableDictionary<GlobalBranchData> Branches{this, "Branches"};
};

/// The share of players that stand on floors below `floorIndex`, from 0 to 99; 0 without standings.
int BetterThanPercentage(const GlobalDungeonData* standings, const std::string& branchID, int floorIndex);

}  // namespace Korvex::Map
