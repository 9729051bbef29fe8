// The five kinds of targeting strategy, by which the standard AI decides each kind of action. A strategy is an authored
// asset; each phase works on its own copy, bound to its behaviour, and reads that behaviour's board cache afresh at
// every call.
#pragma once

#include "combat/simulation/arena/korvex_arena_grid.h"

namespace Korvex::Combat {

class BehaviourBase;

class BehaviourTargetingBase : public Engine::Asset {
public:
    void Initialise(BehaviourBase& owningBehaviour) { OwningBehaviour = &owningBehaviour; }

    /// The copy's owner; it outlives the copy.
    BehaviourBase* OwningBehaviour = nullptr;
};

/// The room's objective: a critical target, or the way to an exit.
class BehaviourTargetingMissionBase : public BehaviourTargetingBase {
public:
    bool GetTarget(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) {
        return GetMissionCriticalTargetInternal(target, pathPair);
    }
    virtual bool GetMissionCriticalTargetInternal(KorvexEntityBase*& target,
                                                  std::shared_ptr<EntityPathPair>& pathPair) = 0;
};

/// Whether to use the ability at all, and on what.
class BehaviourTargetingAbilityBase : public BehaviourTargetingBase {
public:
    static void Describe(Engine::Type<BehaviourTargetingAbilityBase>& type);

    /// Refuses a provoked combatant without drawing; otherwise asks the strategy with a chance in percent.
    bool GetTarget(KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair);
    virtual bool GetAbilityTargetInternal(KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair) = 0;

    int ChanceToUseAbility = 100;
};

class BehaviourTargetingAttackBase : public BehaviourTargetingBase {
public:
    bool GetTarget(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) {
        return GetAttackTargetInternal(target, pathPair);
    }
    virtual bool GetAttackTargetInternal(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) = 0;
};

/// Where to walk when there is nothing to hit.
class BehaviourTargetingMovementBase : public BehaviourTargetingBase {
public:
    std::shared_ptr<EntityPathPair> GetTarget() { return GetMoveTargetInternal(); }
    virtual std::shared_ptr<EntityPathPair> GetMoveTargetInternal() = 0;
};

/// Which prop to shove.
class BehaviourTargetingInteractBase : public BehaviourTargetingBase {
public:
    bool GetTarget(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) {
        return GetTargetInternal(target, pathPair);
    }
    virtual bool GetTargetInternal(KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair) = 0;
};

}  // namespace Korvex::Combat
