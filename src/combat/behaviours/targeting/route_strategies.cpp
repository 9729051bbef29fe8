#include "combat/behaviours/targeting/route_strategies.h"

#include <climits>

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"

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
            if (KorvexEntityBase* reached = CriticalInReach(owner, critical)) {
                target = reached;
                pathPair = *owner.ReachableEnemies.Find(Engine::Ref(reached));
                return true;
            }
        }
    }
    if (!victory->EnableExitTiles || IgnoreExitTiles) return false;

    KorvexGridCell* here = owner.Combatant()->OccupiedCell();
    for (const int index : victory->ExitTileIndices) {
        if (KorvexGridCell* exit = owner.GridSystem->GetGridCell(index); exit && exit == here) {
            pathPair = StandingPair(1, {Engine::Ref(exit)});
            return true;
        }
    }
    for (const int index : victory->ExitTileIndices) {
        for (const auto& [tile, pair] : owner.ReachableTiles) {
            if (pair->FinalCell && pair->FinalCell->Index == index) {
                pathPair = pair;
                return true;
            }
        }
    }
    CellPath best;
    for (const int index : victory->ExitTileIndices) {
        KorvexGridCell* exit = owner.GridSystem->GetGridCell(index);
        if (!exit || !here) continue;
        CellPath path;
        owner.GridSystem->GetCheapestPath(path, *here, *exit, nullptr, Category::BlocksPlayerMovement,
                                          Category::Exclusive, {}, nullptr, INT_MAX);
        if (!path.empty() && (best.empty() || path.size() < best.size())) best = std::move(path);
    }
    if (best.empty()) return false;
    const int cells = static_cast<int>(best.size());
    pathPair = StandingPair(cells, std::move(best));
    return true;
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
