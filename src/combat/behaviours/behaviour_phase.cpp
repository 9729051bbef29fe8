/*
 * Loads what one phase of a behaviour needs, ties it to the owning behaviour and releases it
 * again. InitialiseAsync turns the asset references into private copies and hands each copy its
 * owner; only then can the condition be tested against the combatant's health and the strategies
 * be asked for targets. A reference that is not set yields a null copy, which the users of the
 * phase have to expect. Unload undoes both halves, the copies and the loaded assets.
 */
#include "combat/behaviours/behaviour_phase.h"

#include "combat/behaviours/behaviour_base.h"
#include "combat/behaviours/targeting/behaviour_targeting.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "heroes/data/character_static_data.h"

namespace Korvex::Combat {

using Engine::Task;

namespace {

/// A copy of the loaded asset, which itself stays shared and untouched.
template <class T>
Task<std::shared_ptr<T>> LoadCopyAsync(Engine::AssetReferenceT<T>* reference) {
    if (!reference->IsValid()) co_return nullptr;
    const std::shared_ptr<T> loaded = co_await reference->LoadAssetAsync();
    // The copy is needed because Initialise writes the owner into it. Two combatants with the same
    // asset would otherwise overwrite each other's owner.
    co_return loaded ? Engine::Clone(*loaded) : nullptr;
}

}  // namespace

void BehaviourPhaseConditionHealth::Describe(Engine::Type<BehaviourPhaseConditionHealth>& type) {
    type.Field("HealthPercentageMin", &BehaviourPhaseConditionHealth::HealthPercentageMin);
    type.Field("HealthPercentageMax", &BehaviourPhaseConditionHealth::HealthPercentageMax);
}

bool BehaviourPhaseConditionHealth::CheckCondition() const {
    // Without an owner, a combatant or a health component the condition fails, so Initialise has
    // to come before the first check.
    if (!OwningBehaviour || !OwningBehaviour->Combatant()) return false;
    const KorvexCEHealth* health = OwningBehaviour->Combatant()->GetCEComponent<KorvexCEHealth>();
    if (!health) return false;
    const int percentage = health->CurrentHealthPercentage();
    // The lower bound is exclusive, so neighbouring phases can share a limit: at 50 percent, a
    // phase of 0 to 50 applies and one of 50 to 100 does not. With a minimum of 0, a health of 0
    // percent passes no condition.
    return HealthPercentageMin < percentage && percentage <= HealthPercentageMax;
}

void BehaviourPhase::Describe(Engine::Type<BehaviourPhase>& type) {
    type.Field("PhaseConditionAssetRef", &BehaviourPhase::PhaseConditionAssetRef);
    type.Field("AbilityTargetingOverrideAssetRef", &BehaviourPhase::AbilityTargetingOverrideAssetRef);
    type.Field("AttackTargetingAssetRef", &BehaviourPhase::AttackTargetingAssetRef);
    type.Field("MovementTargetingAssetRef", &BehaviourPhase::MovementTargetingAssetRef);
    type.Field("MissionTargetingAssetRef", &BehaviourPhase::MissionTargetingAssetRef);
    type.Field("InteractTargetingAssetRef", &BehaviourPhase::InteractTargetingAssetRef);
    type.Field("ActionQuota", &BehaviourPhase::ActionQuota);
    type.Field("AbilityActionCost", &BehaviourPhase::AbilityActionCost);
    type.Field("AttackActionCost", &BehaviourPhase::AttackActionCost);
    type.Field("MoveActionCost", &BehaviourPhase::MoveActionCost);
}

Task<> BehaviourPhase::InitialiseAsync(BehaviourBase* owningBehaviour,
                                       std::shared_ptr<Characters::CharacterAbilityData> abilityData) {
    OwningBehaviour = owningBehaviour;
    // The phase's own strategy wins over the one from the ability data. The choice has to be made
    // before the load below, which reads whichever reference is set by then.
    if (!AbilityTargetingOverrideAssetRef.IsValid() && abilityData && abilityData->AbilityTargetingAssetRef.IsValid()) {
        // Kept here, so that unloading the phase releases it.
        AbilityTargetingOverrideAssetRef =
            AssetReferenceTargetingAbility(abilityData->AbilityTargetingAssetRef.Address());
    }
    AbilityTargeting_ = co_await LoadCopyAsync(&AbilityTargetingOverrideAssetRef);
    BehaviourPhaseCondition = co_await LoadCopyAsync(&PhaseConditionAssetRef);
    AttackTargeting_ = co_await LoadCopyAsync(&AttackTargetingAssetRef);
    MovementTargeting_ = co_await LoadCopyAsync(&MovementTargetingAssetRef);
    MissionTargeting_ = co_await LoadCopyAsync(&MissionTargetingAssetRef);
    InteractTargeting_ = co_await LoadCopyAsync(&InteractTargetingAssetRef);

    // Owners are set only after the last load has finished, so no strategy is initialised while
    // another is still missing. The owner is dereferenced here and must not be null.
    for (BehaviourTargetingBase* strategy : std::initializer_list<BehaviourTargetingBase*>{
             AbilityTargeting_.get(), AttackTargeting_.get(), MovementTargeting_.get(), MissionTargeting_.get(),
             InteractTargeting_.get()}) {
        if (strategy) strategy->Initialise(*owningBehaviour);
    }
    if (BehaviourPhaseCondition) BehaviourPhaseCondition->Initialise(*owningBehaviour);
}

// The condition is also null before InitialiseAsync has loaded it and after Unload, and the phase
// then passes as well.
bool BehaviourPhase::CheckCondition() const {
    return !BehaviourPhaseCondition || BehaviourPhaseCondition->CheckCondition();
}

void BehaviourPhase::Unload() {
    // The copies go before the assets they were cloned from. Raw pointers handed out by the
    // targeting getters are not to be used after this.
    AbilityTargeting_.reset();
    AttackTargeting_.reset();
    MovementTargeting_.reset();
    MissionTargeting_.reset();
    BehaviourPhaseCondition.reset();
    InteractTargeting_.reset();
    for (Engine::AssetReference* reference : std::initializer_list<Engine::AssetReference*>{
             &PhaseConditionAssetRef, &AbilityTargetingOverrideAssetRef, &AttackTargetingAssetRef,
             &MissionTargetingAssetRef, &MovementTargetingAssetRef, &InteractTargetingAssetRef}) {
        if (reference->IsValid()) reference->ReleaseAsset();
    }
}

}  // namespace Korvex::Combat
