// What a battle needs of the campaign that sent it: the encounter to fight, the team, the theme, and the dungeon
// floor it stands on. The campaign map fills it and offers it through the service registry as `IBattleCampaign`;
// a battle that no campaign sent, as in a test bed, finds none and fights what it was authored with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "combat/simulation/references.h"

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
};

}  // namespace Korvex::Combat
