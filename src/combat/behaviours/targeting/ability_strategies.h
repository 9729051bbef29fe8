// The ability strategies. Each chooses among the entities that the ability can affect this turn, as the standard AI's
// analysis found them: those reachable without a move come first.
#pragma once

#include "combat/behaviours/targeting/behaviour_targeting.h"

namespace Korvex::Combat {

/// The first entity that the ability can affect.
class BehaviourTargetingAbilityClosest : public BehaviourTargetingAbilityBase {
public:
    bool GetAbilityTargetInternal(KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair) override;
};

/// The one with the lowest health fraction below the threshold; never one at full health.
class BehaviourTargetingAbilityLowestHealth : public BehaviourTargetingAbilityBase {
public:
    static void Describe(Engine::Type<BehaviourTargetingAbilityLowestHealth>& type);
    bool GetAbilityTargetInternal(KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair) override;

    int MaximumHealthPercentageToHeal = 60;
};

class BehaviourTargetingAbilityRandom : public BehaviourTargetingAbilityBase {
public:
    static void Describe(Engine::Type<BehaviourTargetingAbilityRandom>& type);
    bool GetAbilityTargetInternal(KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair) override;

    /// Not read.
    int MaximumHealthPercentageToHeal = 60;
};

/// With a chance in percent, one whose pickable stands next to a favoured category; else any.
class BehaviourTargetingAbilityRandomAdjacentTo : public BehaviourTargetingAbilityBase {
public:
    static void Describe(Engine::Type<BehaviourTargetingAbilityRandomAdjacentTo>& type);
    bool GetAbilityTargetInternal(KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair) override;

    int FavourWeighting = 100;
    GridEntityCategory FavouredTarget = GridEntityCategory::None;
};

/// The one on the grid index listed for the round, counted round robin; else, or for a negative entry, any.
class BehaviourTargetingAbilityTargetPerRoundOrRandom : public BehaviourTargetingAbilityBase {
public:
    static void Describe(Engine::Type<BehaviourTargetingAbilityTargetPerRoundOrRandom>& type);
    bool GetAbilityTargetInternal(KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair) override;

    std::vector<int> TargetTilePerRound;
};

}  // namespace Korvex::Combat
