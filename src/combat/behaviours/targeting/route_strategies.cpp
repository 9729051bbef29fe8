#include "combat/behaviours/targeting/route_strategies.h"

#include <algorithm>
#include <climits>

#include "combat/behaviours/behaviour_base.h"
#include "combat/behaviours/targeting/front_line.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"

namespace Korvex::Combat {

using Category = GridEntityCategory;

namespace {

constexpr GridEntityCategory CannotStop = Category::Exclusive | Category::BlocksAllMovement;

/// Whether anyone of the combatant's side is dead, hurt or away from where it began.
bool CheckTeamDamage(const BehaviourBase& owner) {
    const Combat::Combatant& self = *owner.Combatant();
    for (const auto& ally : owner.CombatSimulator->GetAllies(self)) {
        if (!ally) continue;
        if (ally->HasFlag(EntityFlag::Dead)) return true;
        const KorvexCEHealth* health = ally->GetCEComponent<KorvexCEHealth>();
        if (health && health->Value() < health->MaxValue) return true;
        const Engine::Vec3 offset = ally->Owner().Position() - ally->InitialPosition;
        if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z >= 1e-10f) return true;
    }
    return false;
}

std::shared_ptr<EntityPathPair> PathIntoRange(const BehaviourBase& owner, KorvexGridCell* origin,
                                              GridEntityCategory filter, const ArenaGrid::RangeData* range) {
    const Combat::Combatant& self = *owner.Combatant();
    return owner.GridSystem->GetClosestReachableEntityPath(
        origin, GridUtilities::UpdateOpponentAllyFilter(filter, self), Category::None,
        GridUtilities::AddBlocksMovementFilter(Category::None, self), CannotStop, self.ChildOffsets, range);
}

/// The critical target, or else one of its cells, that the combatant can strike this turn. A foe of several cells is
/// one foe: a blow at any of his other cells hurts him, and a boss met from below is often in reach only by them, so
/// a hero played by the game who looked for his first cell alone struck his guards while the room's goal stood in
/// reach.
KorvexEntityBase* CriticalInReach(const BehaviourBase& owner, const Engine::Ref<KorvexEntityBase>& critical) {
    if (!critical) return nullptr;
    if (owner.ReachableEnemies.Find(critical)) return critical.Get();
    for (const auto& [entity, pair] : owner.ReachableEnemies) {
        if (entity && pair && entity->Parent == critical && !IsIndependent(entity->ChildMode)) return entity.Get();
    }
    return nullptr;
}

/// A way to a cell, with no entity at its end.
std::shared_ptr<EntityPathPair> StandingPair(int stepCost, CellPath path) {
    return std::make_shared<EntityPathPair>(nullptr, stepCost, 0, std::move(path));
}

/// The way to the room's way out: none to walk on an exit, one walk to an exit within this turn's walk, else the
/// cheapest way to the nearest.
std::shared_ptr<EntityPathPair> WayOut(const BehaviourBase& owner, const RoomVictoryConditions& victory) {
    KorvexGridCell* here = owner.Combatant()->OccupiedCell();
    for (const int index : victory.ExitTileIndices) {
        if (KorvexGridCell* exit = owner.GridSystem->GetGridCell(index); exit && exit == here)
            return StandingPair(1, {Engine::Ref(exit)});
    }
    for (const int index : victory.ExitTileIndices) {
        for (const auto& [tile, pair] : owner.ReachableTiles) {
            if (pair->FinalCell && pair->FinalCell->Index == index) return pair;
        }
    }
    CellPath best;
    for (const int index : victory.ExitTileIndices) {
        KorvexGridCell* exit = owner.GridSystem->GetGridCell(index);
        if (!exit || !here) continue;
        CellPath path;
        owner.GridSystem->GetCheapestPath(path, *here, *exit, nullptr, Category::BlocksPlayerMovement,
                                          Category::Exclusive, {}, nullptr, INT_MAX);
        if (!path.empty() && (best.empty() || path.size() < best.size())) best = std::move(path);
    }
    if (best.empty()) return nullptr;
    const int cells = static_cast<int>(best.size());
    return StandingPair(cells, std::move(best));
}

}  // namespace

void BehaviourTargetingMissionStandard::Describe(Engine::Type<BehaviourTargetingMissionStandard>& type) {
    type.Field("IgnoreCriticalTargets", &BehaviourTargetingMissionStandard::IgnoreCriticalTargets);
    type.Field("IgnoreExitTiles", &BehaviourTargetingMissionStandard::IgnoreExitTiles);
}

bool BehaviourTargetingMissionStandard::GetMissionCriticalTargetInternal(KorvexEntityBase*& target,
                                                                         std::shared_ptr<EntityPathPair>& pathPair) {
    target = nullptr;
    pathPair = nullptr;
    if (IgnoreCriticalTargets && IgnoreExitTiles) return false;
    const BehaviourBase& owner = *OwningBehaviour;
    const RoomInstance* room = owner.CombatSimulator->CurrentRoomInstance.Get();
    const RoomVictoryConditions* victory = room ? room->VictoryConditions.Get() : nullptr;
    if (!victory) return false;

    if (!IgnoreCriticalTargets && victory->EnableSpecificTargetDeaths) {
        for (const auto& critical : victory->SpecificTargets) {
            KorvexEntityBase* reached = CriticalInReach(owner, critical);
            if (!reached) continue;
            const std::shared_ptr<EntityPathPair>& way = *owner.ReachableEnemies.Find(Engine::Ref(reached));
            if (!StrikesFrom(way)) continue;
            target = reached;
            pathPair = way;
            return true;
        }
    }
    if (!victory->EnableExitTiles || IgnoreExitTiles) return false;
    std::shared_ptr<EntityPathPair> way = WayOut(owner, *victory);
    if (!way || !WalksOut(way)) return false;
    pathPair = std::move(way);
    return true;
}

void BehaviourTargetingMissionFromBehind::Describe(Engine::Type<BehaviourTargetingMissionFromBehind>& type) {
    type.Extends<BehaviourTargetingMissionStandard>();
    type.Field("Role", &BehaviourTargetingMissionFromBehind::Role);
}

bool BehaviourTargetingMissionFromBehind::StrikesFrom(const std::shared_ptr<EntityPathPair>& way) const {
    return !FrontLine::Plays(*OwningBehaviour, Role) || FrontLine(*OwningBehaviour).StrikesFromBehind(way);
}

// Every hero must stand on the way out, and the exits lie past the foes: the cheapest way there led the support hero
// into their midst ahead of the fighters. Its walk toward them now ends behind the fighters or clear of every foe, or
// on the last exit that the others stand on, which wins the room at once; a walk that would end beside a foe waits,
// and the turn goes to healing and to keeping behind the fighters as they go.
bool BehaviourTargetingMissionFromBehind::WalksOut(const std::shared_ptr<EntityPathPair>& way) const {
    const BehaviourBase& owner = *OwningBehaviour;
    if (!FrontLine::Plays(owner, Role)) return true;
    const FrontLine line(owner);
    const Combat::Combatant& self = *owner.Combatant();
    const KorvexGridCell* here = self.OccupiedCell();
    const KorvexCEMover* mover = self.GetCEComponent<KorvexCEMover>();
    if (!line.Exists() || !here || !mover) return true;
    const CellPath walk = mover->FilterPathToStepRange(way->Path);
    const KorvexGridCell* stop = walk.empty() ? here : walk.back().Get();
    if (!stop || stop == here) return true;
    const RoomInstance* room = owner.CombatSimulator->CurrentRoomInstance.Get();
    const RoomVictoryConditions* victory = room ? room->VictoryConditions.Get() : nullptr;
    const bool last = victory && victory->HeroesShortOfTheExit() == 1 &&
                      std::ranges::count(victory->ExitTileIndices, stop->Index) != 0;
    // Diagonal neighbours are beside it too.
    constexpr float Clear = 2.0f;
    return last || line.Behind(*stop) || line.ToOpponents(*stop).value_or(Clear) >= Clear;
}

void BehaviourTargetingMovementClosest::Describe(Engine::Type<BehaviourTargetingMovementClosest>& type) {
    type.Field("MoveToFilter", &BehaviourTargetingMovementClosest::MoveToFilter);
    type.Field("ReturnNoneIfNoTeamDamage", &BehaviourTargetingMovementClosest::ReturnNoneIfNoTeamDamage);
}

std::shared_ptr<EntityPathPair> BehaviourTargetingMovementClosest::GetMoveTargetInternal() {
    const BehaviourBase& owner = *OwningBehaviour;
    if (ReturnNoneIfNoTeamDamage && !CheckTeamDamage(owner)) return nullptr;
    const Combat::Combatant& self = *owner.Combatant();
    const auto& ranges = self.AttackRangeData.empty() ? self.AbilityRangeData : self.AttackRangeData;
    for (const auto& range : ranges) {
        if (auto path = PathIntoRange(owner, self.OccupiedCell(), MoveToFilter, range.get())) return path;
    }
    if (const auto* pair = owner.ReachableTiles.Find(Engine::Ref(owner.ReachableTileClosestToEnemy()))) return *pair;
    return nullptr;
}

void BehaviourTargetingMovementBehind::Describe(Engine::Type<BehaviourTargetingMovementBehind>& type) {
    type.Extends<BehaviourTargetingMovementClosest>();
    type.Field("Role", &BehaviourTargetingMovementBehind::Role);
}

std::shared_ptr<EntityPathPair> BehaviourTargetingMovementBehind::GetMoveTargetInternal() {
    const BehaviourBase& owner = *OwningBehaviour;
    if (!FrontLine::Plays(owner, Role)) return BehaviourTargetingMovementClosest::GetMoveTargetInternal();
    const FrontLine line(owner);
    if (!line.Exists()) return BehaviourTargetingMovementClosest::GetMoveTargetInternal();
    KorvexGridCell* here = owner.Combatant()->OccupiedCell();
    if (!here) return nullptr;

    // Staying put comes first, and wins every tie.
    std::shared_ptr<EntityPathPair> best;
    const KorvexGridCell* bestCell = here;
    const auto better = [&](const KorvexGridCell& cell) {
        const bool behind = line.Behind(cell);
        const bool bestBehind = line.Behind(*bestCell);
        if (behind != bestBehind) return behind;
        const float away = line.ToOpponents(cell).value_or(0.0f);
        const float bestAway = line.ToOpponents(*bestCell).value_or(0.0f);
        if (!behind) return away > bestAway;
        const float toFront = line.ToFront(cell);
        const float bestToFront = line.ToFront(*bestCell);
        return toFront < bestToFront || (toFront == bestToFront && away > bestAway);
    };
    for (const auto& [tile, pair] : owner.ReachableTiles) {
        if (!pair || !pair->FinalCell || pair->FinalCell.Get() == here) continue;
        if (better(*pair->FinalCell)) {
            best = pair;
            bestCell = pair->FinalCell.Get();
        }
    }
    return best;
}

void BehaviourTargetingInteractPathBlocking::Describe(Engine::Type<BehaviourTargetingInteractPathBlocking>& type) {
    type.Field("MoveToFilter", &BehaviourTargetingInteractPathBlocking::MoveToFilter);
    type.Field("ReturnNoneIfNoTeamDamage", &BehaviourTargetingInteractPathBlocking::ReturnNoneIfNoTeamDamage);
}

bool BehaviourTargetingInteractPathBlocking::GetTargetInternal(KorvexEntityBase*& target,
                                                               std::shared_ptr<EntityPathPair>& pathPair) {
    target = nullptr;
    pathPair = nullptr;
    const BehaviourBase& owner = *OwningBehaviour;
    if (ReturnNoneIfNoTeamDamage && !CheckTeamDamage(owner)) return false;
    for (const auto& range : owner.Combatant()->AttackRangeData) {
        for (const auto& [prop, pair] : owner.ReachableProps) {
            if (prop && PathIntoRange(owner, prop->OccupiedCell(), MoveToFilter, range.get())) {
                target = prop.Get();
                pathPair = pair;
                return true;
            }
        }
    }
    return false;
}

}  // namespace Korvex::Combat
