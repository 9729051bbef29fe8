#include "combat/effects/ce_distributor.h"
#include "combat/effects/ce_receiver.h"
#include "combat/effects/combat_effect_system.h"

namespace CombatEffects {

template <class Entity>
void CEReceiver<Entity>::AddModifiers(ModifierList<Entity> modifiers, CombatEffectPhase phase,
                                      DistributionSet<Entity>& report) {
    EntityList<Entity>& receivers = this->CESystem().LastPhaseStackReceivers;
    if (std::ranges::count(receivers, this->OwningEntity) == 0) receivers.push_back(this->OwningEntity);

    bool stored = false;
    for (Modifier& modifier : modifiers) {
        if (!ReceivedModifierIDs.insert(modifier->InstanceID()).second) return;
        if (ForwardsToParent()) {
            if (CEReceiver* parent = ParentReceiver()) {
                parent->AddModifiersFromChild(modifiers, this->OwningEntity->ChildMode, phase, report);
            }
            return;
        }
        if (modifier->Lifetime() > 0 && !modifier->LifetimeConditions.empty()) {
            modifier = modifier->ShallowCopy();
            StoreModifier(modifier, report);
            stored = true;
        }
    }
    for (const Modifier& modifier : modifiers) {
        if (AppliesAtOnce(*modifier, phase)) ApplyModifierImmediate(modifier, phase, report.SetOf(this));
    }
    if (stored) ClearExpiredModifiers(&report);
}

template <class Entity>
void CEReceiver<Entity>::SimulateAddModifiers(const ModifierList<Entity>& modifiers, CombatEffectPhase phase) {
    if (ForwardsToParent()) {
        if (CEReceiver* parent = ParentReceiver()) {
            parent->SimulateAddModifiersFromChild(modifiers, this->OwningEntity->ChildMode, phase);
        }
        return;
    }
    for (const Modifier& modifier : modifiers) {
        if (AppliesAtOnce(*modifier, phase)) SimulateApplyImmediate(*modifier, phase);
    }
}

template <class Entity>
void CEReceiver<Entity>::ApplyStoredModifiers(Entity* entity, CombatEffectPhase phase) {
    if (this->ModifierStacks.empty() || !this->OwningEntity->InSimulation()) return;

    GenerationSets<Entity> sets;
    bool metSpentModifier = false;
    this->ForEachStored([&](const Modifier& modifier) {
        const CombatEffectCondition& condition = modifier->ApplicationCondition;
        if (!condition.Meets(phase)) return;
        if (condition.Has(CombatEffectCriteria::ReceiverMatch) && this->OwningEntity != entity) return;
        // One that only its applications count down meets no lifetime pass, so it has to be cleared from here.
        if (modifier->Lifetime() == 0) {
            metSpentModifier = true;
            return;
        }
        modifier->DecrementLifetime(CombatEffectPhase::Application);
        if (modifier->ApplicationCount != 0 && !modifier->MultipleApplication) return;
        ReapplyModifierImmediate(modifier, phase, OwnSetOf(sets, *modifier));
    });
    OnApplyStoredModifiersEnd(sets);
    if (metSpentModifier) ClearExpiredModifiers(nullptr);
}

template <class Entity>
void CEReceiver<Entity>::DecrementModifierLifetimes(Entity* entity, CombatEffectPhase phase,
                                                    const EntityList<Entity>& involved) {
    this->ForEachStored([&](const Modifier& modifier) {
        const auto counts = [&](const CombatEffectCondition& condition) {
            return condition.Meets(phase) && MatchesEntity(*modifier, condition, entity) &&
                   CheckDecrementLifetimeCriteria(*modifier, entity, condition, involved);
        };
        if (std::ranges::any_of(modifier->LifetimeConditions, counts)) modifier->DecrementLifetime(phase);
        if (std::ranges::any_of(modifier->StripConditions, counts)) modifier->DecrementLifetime(phase);
    });
    ClearExpiredModifiers(nullptr);
}

template <class Entity>
void CEReceiver<Entity>::ClearNegativeStoredModifiers() {
    for (size_t index = 0; index < this->ModifierStacks.size(); ++index) {
        this->ModifierStacks.EntryAt(index).second->ClearNegativeModifiers();
    }
}

template <class Entity>
bool CEReceiver<Entity>::AppliesAtOnce(const CEModifierInstance<Entity>& modifier, CombatEffectPhase phase) {
    const CombatEffectCondition& filter = modifier.ApplyOnReceivedCondition;
    return (modifier.ApplyOnReceived || modifier.Lifetime() == 0 || modifier.LifetimeConditions.empty()) &&
           (filter.Phase == CombatEffectPhase::None || filter.Meets(phase));
}

template <class Entity>
bool CEReceiver<Entity>::ForwardsToParent() const {
    const Entity& owner = *this->OwningEntity;
    return owner.Parent && (owner.ChildMode == ChildEntityMode::Attached_Proxy ||
                            owner.ChildMode == ChildEntityMode::Attached_Duplicate);
}

template <class Entity>
CEReceiver<Entity>* CEReceiver<Entity>::ParentReceiver() const {
    return this->OwningEntity->Parent->template GetCEComponent<CEReceiver>();
}

template <class Entity>
void CEReceiver<Entity>::AddModifiersFromChild(const ModifierList<Entity>& modifiers, ChildEntityMode childMode,
                                               CombatEffectPhase phase, DistributionSet<Entity>& report) {
    AddModifiers(CopiesFromChild(modifiers, childMode), phase, report);
}

template <class Entity>
void CEReceiver<Entity>::SimulateAddModifiersFromChild(const ModifierList<Entity>& modifiers,
                                                       ChildEntityMode childMode, CombatEffectPhase phase) {
    SimulateAddModifiers(CopiesFromChild(modifiers, childMode), phase);
}

template <class Entity>
ModifierList<Entity> CEReceiver<Entity>::CopiesFromChild(const ModifierList<Entity>& modifiers,
                                                         ChildEntityMode childMode) {
    ModifierList<Entity> copies;
    for (const Modifier& modifier : modifiers) {
        copies.push_back(modifier->ShallowCopy());
        if (childMode == ChildEntityMode::Attached_Duplicate) copies.back()->UID = CEModifierInstance<Entity>::NextID();
    }
    return copies;
}

template <class Entity>
bool CEReceiver<Entity>::MatchesEntity(const CEModifierInstance<Entity>& modifier,
                                       const CombatEffectCondition& condition, Entity* entity) const {
    using enum CombatEffectCriteria;
    return (!condition.Has(ReceiverMatch) || this->OwningEntity == entity) &&
           (!condition.Has(DistributorMatch) || modifier.Distributor->OwningEntity == entity) &&
           (!condition.Has(GeneratorMatch) || &modifier.Source() == entity);
}

template <class Entity>
void CEReceiver<Entity>::StoreModifier(const Modifier& modifier, DistributionSet<Entity>& report) {
    this->Store(modifier);
    report.SetOf(this).StoredModifiers.push_back(modifier);

    CombatEffectSystem<Entity>& system = this->CESystem();
    system.RegisterReceiver(*this, modifier->ApplicationCondition);
    system.RegisterReceiverByLifetime(*this, modifier->LifetimeConditions);
    system.RegisterReceiverByLifetime(*this, modifier->StripConditions);
}

template <class Entity>
void CEReceiver<Entity>::ApplyModifierImmediate(const Modifier& modifier, CombatEffectPhase phase,
                                                ReceiverSet<Entity>& report) {
    report.AppliedModifiers.push_back(modifier);
    Apply(*modifier, phase);
}

template <class Entity>
void CEReceiver<Entity>::ReapplyModifierImmediate(const Modifier& modifier, CombatEffectPhase phase,
                                                  ReceiverSet<Entity>& report) {
    report.ReappliedModifiers.push_back(modifier);
    Apply(*modifier, phase);
}

template <class Entity>
void CEReceiver<Entity>::SimulateApplyImmediate(CEModifierInstance<Entity>& modifier, CombatEffectPhase phase) const {
    modifier.ApplyModifier(*this->OwningEntity, phase, true);
}

template <class Entity>
void CEReceiver<Entity>::Apply(CEModifierInstance<Entity>& modifier, CombatEffectPhase phase) {
    modifier.ApplyModifier(*this->OwningEntity, phase, false);
    ++modifier.ApplicationCount;
}

template <class Entity>
void CEReceiver<Entity>::ClearExpiredModifiers(DistributionSet<Entity>* report) {
    GenerationSets<Entity> sets;
    for (const Modifier& modifier : this->TakeExpired()) {
        (report ? report->SetOf(this) : OwnSetOf(sets, *modifier)).ExpiredModifiers.push_back(modifier);
    }
    for (const Modifier& modifier : std::exchange(this->OverwrittenModifiers, {})) {
        OwnSetOf(sets, *modifier).ExpiredModifiers.push_back(modifier);
    }
    if (!report || !sets.empty()) OnClearExpiredModifiersEnd(sets);
    this->DisableIfEmpty();
}

template <class Entity>
ReceiverSet<Entity>& CEReceiver<Entity>::OwnSetOf(GenerationSets<Entity>& sets,
                                                  const CEModifierInstance<Entity>& modifier) {
    return this->SetOf(sets, modifier).SetOf(modifier.Distributor).SetOf(this);
}

}  // namespace CombatEffects
