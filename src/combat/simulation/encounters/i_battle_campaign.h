// What a battle needs of the campaign that sent it: the encounter to fight, the team, the theme, and the dungeon
// floor it stands on; and where its result goes. The campaign map fills it and offers it through the service registry
// as `IBattleCampaign`; a battle that no campaign sent, as in a test bed, finds none and fights what it was authored
// with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "combat/simulation/references.h"
#include "engine/async/task.h"

namespace Korvex::Combat {

class IBattleCampaign {
public:
    virtual ~IBattleCampaign() = default;

    /// The catalogue of every encounter; null until it has loaded.
    virtual const EncounterMaster* Encounters() const = 0;
    /// The id of the encounter picked to be fought next; empty when none is.
    virtual const std::string& PendingEncounterID() const = 0;
    /// The picked heroes' roster ids, by slot; -1 for an empty slot.
    virtual const std::vector<int>& Team() const = 0;
    /// Unset when the pick brings no theme of its own.
    virtual const AssetReferenceEncounterTheme& PendingTheme() const = 0;
    /// Counted from 0. None unless the battle is a floor of a dungeon.
    virtual std::optional<int> DungeonFloor() const = 0;

    // The result, as the results screen records it and offers what comes next.

    /// Whether the pick was made on the campaign map, or in a dungeon.
    virtual bool PickedOnMap() const = 0;
    virtual bool PickedInDungeon() const = 0;
    /// Of the dungeon branch being climbed; false when none is.
    virtual bool BranchReplayable() const = 0;
    virtual bool BranchHasFloorsRemaining() const = 0;
    /// The dungeon screen opens on the training branch next.
    virtual void PickTrainingBranch() = 0;
    /// The results screen awaits these before it pays anything.
    virtual Engine::Task<> CompleteEncounter(std::string encounterID, int turns, int taps, int drags) = 0;
    /// `rooms` is the number of rooms cleared before the loss.
    virtual Engine::Task<> LoseEncounter(std::string encounterID, int turns, int rooms, int taps, int drags) = 0;
};

}  // namespace Korvex::Combat
