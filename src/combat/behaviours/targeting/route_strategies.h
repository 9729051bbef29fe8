// The strategies that decide where to go: the room's objective, the walk towards the opponents, and the prop to shove
// out of the way.
#pragma once

#include "combat/behaviours/targeting/behaviour_targeting.h"
#include "core/hero_traits.h"

namespace Korvex::Combat {

/// A critical target of the room in reach, else the way to an exit.
class BehaviourTargetingMissionStandard : public BehaviourTargetingMissionBase {
public:
    static void Describe(Engine::Type<BehaviourTargetingMissionStandard>& type);
    bool GetMissionCriticalTargetInternal(KorvexEntityBase*& target,
                                          std::shared_ptr<EntityPathPair>& pathPair) override;

    bool IgnoreCriticalTargets = false;
    bool IgnoreExitTiles = false;

protected:
    /// Whether the critical target in reach by that way is to be struck.
    virtual bool StrikesFrom(const std::shared_ptr<EntityPathPair>& /*way*/) const { return true; }
    /// Whether that way to the room's way out is to be walked this turn.
    virtual bool WalksOut(const std::shared_ptr<EntityPathPair>& /*way*/) const { return true; }
};

/// As `BehaviourTargetingMissionStandard`, but a hero of `Role` strikes a critical target only from where it stands or
/// from a cell behind the fighters of its side, as `BehaviourTargetingAttackClosestFromBehind` strikes any foe: a
/// support hero walks into no opponents' midst for the room's leader. Nor toward an exit: a walk there that ends beside
/// an opponent, and not behind the fighters, waits, unless it ends on the exit that the rest of its side already
/// stands on. With nobody to stand behind, it goes as any hero does.
class BehaviourTargetingMissionFromBehind : public BehaviourTargetingMissionStandard {
public:
    static void Describe(Engine::Type<BehaviourTargetingMissionFromBehind>& type);

    CharacterRole Role = CharacterRole::Support;

protected:
    bool StrikesFrom(const std::shared_ptr<EntityPathPair>& way) const override;
    bool WalksOut(const std::shared_ptr<EntityPathPair>& way) const override;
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

/// A hero of `Role` keeps behind the fighters of its side: of the cells it can reach, its own first, those at least a
/// cell farther from the opponents than the fighter nearest them, and of those the nearest to him, so that he stays in
/// reach of a heal. With no such cell, the one farthest from the opponents. Any other combatant, or one with no fighter
/// left standing, walks as `BehaviourTargetingMovementClosest` does.
class BehaviourTargetingMovementBehind : public BehaviourTargetingMovementClosest {
public:
    static void Describe(Engine::Type<BehaviourTargetingMovementBehind>& type);
    std::shared_ptr<EntityPathPair> GetMoveTargetInternal() override;

    CharacterRole Role = CharacterRole::Support;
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
