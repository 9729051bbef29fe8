// The strategies that decide where to go: the room's objective, the walk towards the opponents, and the prop to shove
// out of the way.
#pragma once

#include "combat/behaviours/targeting/behaviour_targeting.h"

namespace Korvex::Combat {

/// A critical target of the room in reach, else the way to an exit.
class BehaviourTargetingMissionStandard : public BehaviourTargetingMissionBase {
public:
    static void Describe(Engine::Type<BehaviourTargetingMissionStandard>& type);
    bool GetMissionCriticalTargetInternal(KorvexEntityBase*& target,
                                          std::shared_ptr<EntityPathPair>& pathPair) override;

    bool IgnoreCriticalTargets = false;
    bool IgnoreExitTiles = false;
};

/// The cheapest way into attack range of the nearest entity of the filter; else the reachable tile nearest an opponent.
class BehaviourTargetingMovementClosest : public BehaviourTargetingMovementBase {
public:
    static void Describe(Engine::Type<BehaviourTargetingMovementClosest>& type);
    std::shared_ptr<EntityPathPair> GetMoveTargetInternal() override;

    GridEntityCategory MoveToFilter = GridEntityCategory::Opponent;
    /// Keeps the group in place until one of it is hurt, killed or moved.
    bool ReturnNoneIfNoTeamDamage = false;
};

/// The first reachable prop through whose cell an entity of the filter can be reached into attack range.
class BehaviourTargetingInteractPathBlocking : public BehaviourTargetingInteractBase {
public:
    static void Describe(Engine::Type<BehaviourTargetingInteractPathBlocking>& type);
    bool GetTargetInternal(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) override;

    GridEntityCategory MoveToFilter = GridEntityCategory::Opponent;
    bool ReturnNoneIfNoTeamDamage = false;
};

}  // namespace Korvex::Combat
