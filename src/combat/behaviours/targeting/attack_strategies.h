// The attack strategies. Both choose among the attack targets in reach this turn, props that merely can be hit left
// out; a taunting target holds its place against later ones. Without any, the nearest prop beside an opponent.
#pragma once

#include "combat/behaviours/targeting/behaviour_targeting.h"

namespace Korvex::Combat {

/// The target with the fewest cells to walk.
class BehaviourTargetingAttackClosest : public BehaviourTargetingAttackBase {
public:
    bool GetAttackTargetInternal(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) override;
};

/// The target with the most health; the nearer of two as healthy.
class BehaviourTargetingAttackMostHealth : public BehaviourTargetingAttackBase {
public:
    bool GetAttackTargetInternal(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) override;
};

}  // namespace Korvex::Combat
