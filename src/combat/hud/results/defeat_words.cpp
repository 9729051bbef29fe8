#include "combat/hud/results/defeat_words.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"

namespace Korvex::Combat {

using Studio::Presentation::Localised;

namespace {

struct Health {
    int Left = 0;
    int Whole = 0;
    bool NearlyBeaten() const {
        return Whole > 0 && static_cast<float>(Left) / static_cast<float>(Whole) <= NearlyBeatenShare;
    }
};

const KorvexCEHealth* HealthOf(const Combatant& foe) {
    return foe.KorvexCEHealth && foe.KorvexCEHealth->MaxValue > 0 ? foe.KorvexCEHealth.Get() : nullptr;
}

bool Standing(const Combatant& foe) {
    const KorvexCEHealth* health = HealthOf(foe);
    return health && !foe.HasFlag(EntityFlag::Dead) && health->Value() > 0;
}

/// The foes of the room as they ended it: how many stand, the health of the last of them counted, the health that all
/// of them, the fallen included, had left of their whole, and the leader's, of the one with the least share left.
struct FoesLeft {
    int Standing = 0;
    Health Last;
    Health Together;
    bool LeaderHere = false;
    bool LeaderStands = false;
    Health Leader;
};

FoesLeft CountFoes(const CombatSimulator& battle) {
    FoesLeft left;
    const RoomVictoryConditions* victory =
        battle.CurrentRoomInstance ? battle.CurrentRoomInstance->VictoryConditions.Get() : nullptr;
    for (const auto& foe : battle.Enemies) {
        const KorvexCEHealth* health = foe ? HealthOf(*foe) : nullptr;
        if (!health) continue;
        left.Together.Whole += health->MaxValue;
        const bool leader = victory && victory->IsLeader(*foe);
        left.LeaderHere = left.LeaderHere || leader;
        if (!Standing(*foe)) continue;
        const Health own{health->Value(), health->MaxValue};
        left.Together.Left += own.Left;
        left.Last = own;
        ++left.Standing;
        // Compared as cross products, so that no share is rounded.
        const auto weaker = [&own](const Health& than) {
            return static_cast<long long>(own.Left) * than.Whole < static_cast<long long>(than.Left) * own.Whole;
        };
        if (leader && (!left.LeaderStands || weaker(left.Leader))) {
            left.Leader = own;
            left.LeaderStands = true;
        }
    }
    return left;
}

bool InLastRoom(const CombatSimulator& battle) {
    return battle.CurrentRoomIndex + 1 >= static_cast<int>(battle.Rooms.size());
}

std::string SaidOf(const std::string& foe, const Health& health) {
    return Localised(health.NearlyBeaten() ? "MISSIONEND_DEFEAT_CLOSE_HINT" : "MISSIONEND_DEFEAT_LEFT_HINT", foe,
                     health.Left, health.Whole);
}

}  // namespace

std::string HeroesFellWords(const CombatSimulator& battle) {
    const FoesLeft left = CountFoes(battle);
    // A mission won by a leader's fall is as close as that leader came to falling, whatever else still stood.
    if (battle.Encounter && !battle.Encounter->Leader.empty()) {
        const std::string leader = Localised(battle.Encounter->Leader);
        if (!left.LeaderHere) return Localised("MISSIONEND_DEFEAT_UNREACHED_HINT", leader);
        // Fallen in the same blow as the last hero: the words have nothing to add.
        if (!left.LeaderStands) return Localised("MISSIONEND_DEFEAT_HINT");
        return SaidOf(leader, left.Leader);
    }
    if (left.Standing == 0) return Localised("MISSIONEND_DEFEAT_HINT");
    // Rooms still ahead leave nothing close about a room's last foes.
    if (left.Standing == 1 && InLastRoom(battle)) return SaidOf(Localised("MISSIONEND_LAST_FOE"), left.Last);
    if (InLastRoom(battle) && left.Together.NearlyBeaten())
        return Localised("MISSIONEND_DEFEAT_CLOSE_FOES_HINT", left.Together.Left, left.Together.Whole);
    const auto* texts = Studio::Core::CoreManager::Loc();
    return texts ? texts->LocaliseQuantity("MISSIONEND_DEFEAT_FOES_LEFT_HINT", left.Standing).value_or("") : "";
}

}  // namespace Korvex::Combat
