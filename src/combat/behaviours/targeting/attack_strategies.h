// The attack strategies. Both choose among the attack targets in reach this turn, props that merely can be hit left
// out; a taunting target holds its place against later ones. Without any, the nearest prop beside an opponent.
#pragma once

#include "combat/behaviours/targeting/behaviour_targeting.h"
#include "core/hero_traits.h"

namespace Korvex::Combat {

/// The target with the fewest cells to walk.
class BehaviourTargetingAttackClosest : public BehaviourTargetingAttackBase {
public:
    bool GetAttackTargetInternal(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) override;
};

/// For a hero of `Role`, as `BehaviourTargetingAttackClosest` among the targets that it strikes from where it stands
/// or from a cell behind the fighters of its side: a support hero strikes without walking into the opponents' midst.
/// For any other combatant, or with no fighter left standing, as `BehaviourTargetingAttackClosest`. The role is the
/// hero's for the whole battle, so it is asked here and not of a phase, whose change a figure would show.
class BehaviourTargetingAttackClosestFromBehind : public BehaviourTargetingAttackClosest {
public:
    static void Describe(Engine::Type<BehaviourTargetingAttackClosestFromBehind>& type);
    bool GetAttackTargetInternal(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) override;

    CharacterRole Role = CharacterRole::Support;
};

/// The target with the most health; the nearer of two as healthy.
class BehaviourTargetingAttackMostHealth : public BehaviourTargetingAttackBase {
public:
    bool GetAttackTargetInternal(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) override;
};

}  // namespace Korvex::Combat
