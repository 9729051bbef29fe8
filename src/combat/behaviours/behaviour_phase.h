// One stage of a behaviour: what a turn grants, what each action costs, which strategy decides each kind of action,
// and when the stage applies. A behaviour copy holds its phases by value, and each phase its own strategy copies.
#pragma once

#include "combat/behaviours/action_budget.h"
#include "combat/simulation/references.h"
#include "engine/async/task.h"

namespace Korvex::Characters {
class CharacterAbilityData;
}

namespace Korvex::Combat {

class BehaviourBase;

class BehaviourPhaseConditionBase : public Engine::Asset {
public:
    void Initialise(BehaviourBase& owningBehaviour) { OwningBehaviour = &owningBehaviour; }
    virtual bool CheckCondition() const = 0;

    /// The copy's owner; it outlives the copy.
    BehaviourBase* OwningBehaviour = nullptr;
};

/// Passes while the combatant's health, as a whole percentage, lies above the minimum and at most at the maximum.
class BehaviourPhaseConditionHealth : public BehaviourPhaseConditionBase {
public:
    static void Describe(Engine::Type<BehaviourPhaseConditionHealth>& type);

    bool CheckCondition() const override;

    int HealthPercentageMin = 0;
    int HealthPercentageMax = 100;
};

class BehaviourPhase {
public:
    static void Describe(Engine::Type<BehaviourPhase>& type);

    /// Loads and copies the condition and the strategies. Without a strategy of its own for the ability, the phase
    /// takes the hero's ability's, if there is one.
    /// The phase belongs to its behaviour, so the pointer lives as long as the phase.
    Engine::Task<> InitialiseAsync(BehaviourBase* owningBehaviour,
                                   std::shared_ptr<Characters::CharacterAbilityData> abilityData);
    /// True without a condition.
    bool CheckCondition() const;
    void Unload();

    BehaviourTargetingAbilityBase* AbilityTargeting() const { return AbilityTargeting_.get(); }
    BehaviourTargetingAttackBase* AttackTargeting() const { return AttackTargeting_.get(); }
    BehaviourTargetingMovementBase* MovementTargeting() const { return MovementTargeting_.get(); }
    BehaviourTargetingMissionBase* MissionTargeting() const { return MissionTargeting_.get(); }
    BehaviourTargetingInteractBase* InteractTargeting() const { return InteractTargeting_.get(); }

    AssetReferenceBehaviourPhaseCondition PhaseConditionAssetRef;
    AssetReferenceTargetingAbility AbilityTargetingOverrideAssetRef;
    AssetReferenceTargetingAttack AttackTargetingAssetRef;
    AssetReferenceTargetingMovement MovementTargetingAssetRef;
    AssetReferenceTargetingMission MissionTargetingAssetRef;
    AssetReferenceTargetingInteract InteractTargetingAssetRef;
    std::shared_ptr<BehaviourActionQuota> ActionQuota;
    std::shared_ptr<BehaviourActionCost> AbilityActionCost;
    std::shared_ptr<BehaviourActionCost> AttackActionCost;
    std::shared_ptr<BehaviourActionCost> MoveActionCost;

protected:
    BehaviourBase* OwningBehaviour = nullptr;
    std::shared_ptr<BehaviourPhaseConditionBase> BehaviourPhaseCondition;

private:
    std::shared_ptr<BehaviourTargetingAbilityBase> AbilityTargeting_;
    std::shared_ptr<BehaviourTargetingAttackBase> AttackTargeting_;
    std::shared_ptr<BehaviourTargetingMovementBase> MovementTargeting_;
    std::shared_ptr<BehaviourTargetingMissionBase> MissionTargeting_;
    std::shared_ptr<BehaviourTargetingInteractBase> InteractTargeting_;
};

}  // namespace Korvex::Combat
