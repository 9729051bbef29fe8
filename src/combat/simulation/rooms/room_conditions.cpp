/*
 * Judges a room by polling the live battle: each check reads the simulator's sides, round counter
 * and the listed targets afresh, and stores no verdict. Initialise has to come first, since it
 * hands over the simulator that the checks read. Victory setup also writes to its targets, so that
 * the fall of the last one ends the fight for its allies.
 */
#include "combat/simulation/rooms/room_conditions.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_instance.h"
#include "core/studio_debug.h"

namespace Korvex::Combat {

using Engine::Ref;

namespace {

// A null reference counts as not alive, so an empty slot in a list never keeps a side standing.
bool IsAlive(const Ref<KorvexEntityBase>& entity) {
    return entity && entity->InSimulation();
}

}  // namespace

void RoomVictoryConditions::Describe(Engine::Type<RoomVictoryConditions>& type) {
    type.Field("DisableDefaultCondition", &RoomVictoryConditions::DisableDefaultCondition);
    type.Field("EnableSpecificTargetDeaths", &RoomVictoryConditions::EnableSpecificTargetDeaths);
    type.Field("SpecificTargets", &RoomVictoryConditions::SpecificTargets);
    type.Field("EnableRoundCount", &RoomVictoryConditions::EnableRoundCount);
    type.Field("RoundCount", &RoomVictoryConditions::RoundCount);
    type.Field("EnableExitTiles", &RoomVictoryConditions::EnableExitTiles);
    type.Field("ExitTileIndices", &RoomVictoryConditions::ExitTileIndices);
}

void RoomVictoryConditions::Initialise(RoomInstance& roomInstance, Combat::CombatSimulator& simulator) {
    CombatSimulator = simulator;
    OwningRoomInstance = roomInstance;
    SetupVictoryConditions();
}

void RoomVictoryConditions::SetupVictoryConditions() {
    if (EnableSpecificTargetDeaths && !SpecificTargets.empty()) SetupTargetDeaths();
}

void RoomVictoryConditions::SetupTargetDeaths() {
    // Every target is told to take its allies along unless one of the others still lives. With
    // targets A, B and C, A lists B and C, B lists A and C, and so on, so the first two deaths
    // trigger nothing and the third does. The lists are appended to and not cleared here, so this
    // should run once per room.
    for (const Ref<KorvexEntityBase>& target : SpecificTargets) {
        if (!target) continue;
        target->KillAllAlliesOnDeath = true;
        for (const Ref<KorvexEntityBase>& other : SpecificTargets) {
            if (other && other != target) target->KillAllAlliesOnDeathUnlessTheseAlive.push_back(other);
        }
    }
}

bool RoomVictoryConditions::CheckForVictory() const {
    if (!CombatSimulator) {
        Studio::Core::StudioDebug::LogError("null combat simulator in RoomVictoryConditions");
        return false;
    }
    // The private checks dereference the simulator without testing it, so the null test above has
    // to stay ahead of them.
    return CheckDefaultCondition() || CheckTargetDeath() || CheckRoundCount() || CheckExitTiles();
}

bool RoomVictoryConditions::CheckDefaultCondition() const {
    // An empty list of enemies satisfies this at once. A living member that lacks the Enemy
    // category does not hold the room open.
    return !DisableDefaultCondition && std::ranges::none_of(CombatSimulator->Enemies, [](const Ref<Combatant>& enemy) {
        return IsAlive(enemy) && enemy->HasCategory(GridEntityCategory::Enemy);
    });
}

bool RoomVictoryConditions::IsLeader(const KorvexEntityBase& entity) const {
    // Compares by address, so it asks for this very entity and not for one of the same kind.
    return EnableSpecificTargetDeaths &&
           std::ranges::any_of(SpecificTargets, [&entity](const auto& target) { return target.Get() == &entity; });
}

/// A target that was never assigned does not count as dead.
bool RoomVictoryConditions::CheckTargetDeath() const {
    // `all_of` is true for an empty list, so without the emptiness test a room that lists no
    // targets would be won immediately.
    return EnableSpecificTargetDeaths && !SpecificTargets.empty() &&
           std::ranges::all_of(SpecificTargets, [](const auto& target) { return target.IsSet() && !IsAlive(target); });
}

bool RoomVictoryConditions::CheckRoundCount() const {
    // With a RoundCount of 5 the room is won once the counter reads 5, which makes 4 the last
    // round to hold. 0 means that no round is set.
    return EnableRoundCount && RoundCount != 0 && CombatSimulator->RoundCount >= RoundCount;
}

bool RoomVictoryConditions::CheckExitTiles() const {
    // The flag is tested first because the count is also 0 in a room without an exit.
    return EnableExitTiles && HeroesShortOfTheExit() == 0;
}

int RoomVictoryConditions::HeroesShortOfTheExit() const {
    if (!EnableExitTiles || !CombatSimulator) return 0;
    return static_cast<int>(std::ranges::count_if(CombatSimulator->Players, [&](const Ref<Combatant>& hero) {
        // With exits 12 and 13 and living heroes on 12, 13 and 14, the result is 1. The fallen,
        // and heroes who stand on no cell, are not counted as missing.
        return IsAlive(hero) && hero->CurrentCell && std::ranges::count(ExitTileIndices, hero->CurrentCell->Index) == 0;
    }));
}

void RoomDefeatConditions::Describe(Engine::Type<RoomDefeatConditions>& type) {
    type.Field("DisableDefaultCondition", &RoomDefeatConditions::DisableDefaultCondition);
    type.Field("EnableSpecificTargetDeath", &RoomDefeatConditions::EnableSpecificTargetDeath);
    type.Field("SpecificTargets", &RoomDefeatConditions::SpecificTargets);
    type.Field("EnableTurnCount", &RoomDefeatConditions::EnableTurnCount);
    type.Field("TurnCount", &RoomDefeatConditions::TurnCount);
}

void RoomDefeatConditions::Initialise(Combat::CombatSimulator& simulator) {
    CombatSimulator = simulator;
}

bool RoomDefeatConditions::CheckForDefeat() const {
    if (!CombatSimulator) {
        Studio::Core::StudioDebug::LogError("null combat simulator in RoomDefeatConditions");
        return false;
    }
    return CheckDefaultCondition() || CheckTargetDeath() || CheckTurnCount();
}

// Runs the checks in the order that CheckForDefeat does, so it gives a cause exactly when that
// method returns true, and the order decides which one is told. Without a simulator it answers
// None and logs nothing.
DefeatCause RoomDefeatConditions::Cause() const {
    if (!CombatSimulator) return DefeatCause::None;
    if (CheckDefaultCondition()) return DefeatCause::HeroesFell;
    if (CheckTargetDeath()) return DefeatCause::TargetsFell;
    if (CheckTurnCount()) return DefeatCause::RoundsRanOut;
    return DefeatCause::None;
}

bool RoomDefeatConditions::CheckDefaultCondition() const {
    // Unlike the check on enemies, this asks for no category: any living member of Players keeps
    // the room going.
    return !DisableDefaultCondition && std::ranges::none_of(CombatSimulator->Players, IsAlive);
}

bool RoomDefeatConditions::CheckTargetDeath() const {
    return EnableSpecificTargetDeath && !SpecificTargets.empty() && std::ranges::none_of(SpecificTargets, IsAlive);
}

bool RoomDefeatConditions::CheckTurnCount() const {
    // A TurnCount of 10 loses the room when the counter reaches 10, so 9 is the last round in
    // which it can be won.
    return EnableTurnCount && TurnCount != 0 && CombatSimulator->RoundCount >= TurnCount;
}

}  // namespace Korvex::Combat
