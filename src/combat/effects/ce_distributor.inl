#include "combat/effects/ce_distributor.h"
#include "combat/effects/ce_receiver.h"
#include "combat/effects/combat_effect_system.h"

namespace CombatEffects {

template <class Entity>
void CEDistributor<Entity>::AddCombatEffect(CEEffectInstance<Entity>& effect, CombatEffectPhase phase,
                                            GenerationSet<Entity>& report, bool isSubEffect) {
    this->CESystem().LastPhaseStackDistributors.push_back(this->OwningEntity);
    if (effect.DistributorLifetime == 0 || effect.ApplyOnDistribute) {
        DistributeImmediate(effect, phase, report, isSubEffect);
        if (effect.DistributorLifetime < 1) return;
    }
    UnpackCombatEffect(effect, report);
    ClearExpiredModifiers();
}

template <class Entity>
void CEDistributor<Entity>::DistributeStoredModifiers(Entity* entity, const EntityList<Entity>& involved,
                                                      CombatEffectPhase phase) {
    if (!this->OwningEntity->InSimulation()) return;
    const Deliveries deliveries = SelectStored(entity, involved, phase, false);
    if (deliveries.empty()) return;

    GenerationSets<Entity> sets;
    const auto report = std::make_shared<DistributionSet<Entity>>();
    report->Distributor = this;
    for (const auto& [receiver, modifiers] : deliveries) {
        for (const Modifier& modifier : modifiers) {
            this->SetOf(sets, *modifier).DistributionSets.TryAdd(this, report);
            report->SetOf(receiver).AppliedModifiers.push_back(modifier);
        }
        receiver->AddModifiers(modifiers, phase, *report);
        for (const Modifier& modifier : modifiers) {
            modifier->DecrementDistributionLifetime(CombatEffectPhase::Application);
        }
    }
    OnDistributeStoredModifiersEnd(sets);
    ClearExpiredModifiers();
}

template <class Entity>
void CEDistributor<Entity>::DecrementDistributionLifetimes(Entity* entity, CombatEffectPhase phase) {
    if (this->ModifierStacks.empty()) return;
    this->ForEachStored([&](const Modifier& modifier) {
        const auto counts = [&](const CombatEffectCondition& condition) {
            return condition.Meets(phase) &&
                   (!condition.Has(CombatEffectCriteria::DistributorMatch) || this->OwningEntity == entity) &&
                   (!condition.Has(CombatEffectCriteria::GeneratorMatch) || &modifier->Source() == entity);
        };
        for (const ConditionList* list :
             {&modifier->DistributeLifetimeConditions, &modifier->DistributeStripConditions}) {
            if (std::ranges::any_of(*list, counts)) modifier->DecrementDistributionLifetime(phase);
        }
    });
    ClearExpiredModifiers();
}

template <class Entity>
void CEDistributor<Entity>::SimulateAdd(CEEffectInstance<Entity>& effect, CombatEffectPhase phase) {
    for (const auto& [receiver, modifiers] : SelectImmediate(effect, true)) {
        receiver->SimulateAddModifiers(modifiers, phase);
    }
}

template <class Entity>
void CEDistributor<Entity>::SimulateDistributeStoredModifiers(Entity* entity, const EntityList<Entity>& involved,
                                                              CombatEffectPhase phase) {
    for (const auto& [receiver, modifiers] : SelectStored(entity, involved, phase, true)) {
        receiver->SimulateAddModifiers(modifiers, phase);
        for (const Modifier& modifier : modifiers) {
            modifier->DecrementDistributionSimulatedLifetime(CombatEffectPhase::Application);
        }
    }
}

template <class Entity>
void CEDistributor<Entity>::ResetSimulatedMods() {
    this->ForEachStored([](const Modifier& modifier) {
        if (const auto& linked = modifier->DistributorLinkedLifetime) linked->SimulatedLifetime = linked->Lifetime;
        modifier->SetSimulatedDistributorLifetime(modifier->DistributorLifetime());
    });
}

template <class Entity>
std::vector<CEReceiver<Entity>*> CEDistributor<Entity>::ReceiversOf(const CEModifierInstance<Entity>& modifier,
                                                                    bool simulated) const {
    return modifier.ReceiverTargetData->GetTargetReceivers(*this->OwningEntity, modifier.Source(), simulated);
}

template <class Entity>
auto CEDistributor<Entity>::SelectImmediate(const CEEffectInstance<Entity>& effect, bool simulated) -> Deliveries {
    Deliveries deliveries;
    for (const Modifier& original : effect.ModifierInstances) {
        const Modifier copy = original->ShallowCopy();
        copy->Distributor = this;
        const bool sparesSource = !simulated && copy->DistributeCondition.Has(CombatEffectCriteria::ExcludeGenerator);
        for (CEReceiver<Entity>* receiver : ReceiversOf(*copy, simulated)) {
            if (!sparesSource || receiver->OwningEntity != &copy->Source()) deliveries[receiver].push_back(copy);
        }
    }
    return deliveries;
}

template <class Entity>
auto CEDistributor<Entity>::SelectStored(Entity* entity, const EntityList<Entity>& involved, CombatEffectPhase phase,
                                         bool simulated) -> Deliveries {
    using enum CombatEffectCriteria;
    Deliveries deliveries;
    this->ForEachStored([&](const Modifier& modifier) {
        const CombatEffectCondition& condition = modifier->DistributeCondition;
        if (!condition.Meets(phase) || (condition.Has(DistributorMatch) && this->OwningEntity != entity)) return;
        if ((simulated ? modifier->SimulatedDistributorLifetime() : modifier->DistributorLifetime()) == 0) return;

        const auto passesRealCriteria = [&](Entity& receiving) {
            return (!condition.Has(GeneratorMatch) || &modifier->Source() == entity) &&
                   (!condition.Has(ExcludeGenerator) || &modifier->Source() != &receiving) &&
                   CheckStoredDistributeCriteria(*modifier, entity, receiving, involved, phase);
        };
        for (CEReceiver<Entity>* receiver : ReceiversOf(*modifier, simulated)) {
            if (condition.Has(InvolvedMatch) && std::ranges::count(involved, receiver->OwningEntity) == 0) continue;
            if (simulated || passesRealCriteria(*receiver->OwningEntity)) deliveries[receiver].push_back(modifier);
        }
    });
    return deliveries;
}

template <class Entity>
void CEDistributor<Entity>::DistributeImmediate(CEEffectInstance<Entity>& effect, CombatEffectPhase phase,
                                                GenerationSet<Entity>& report, bool isSubEffect) {
    if (!isSubEffect) PreviousReceivers.clear();
    DistributionSet<Entity>& share = report.SetOf(this);
    for (const auto& [receiver, modifiers] : SelectImmediate(effect, false)) {
        Entity& receiving = *receiver->OwningEntity;
        const auto failed = std::ranges::find_if(effect.ReceiverFailConditions, [&](const auto& condition) {
            return condition->CheckFailCondition(*report.GeneratingEntity, receiving, phase, false);
        });
        if (failed != effect.ReceiverFailConditions.end()) {
            share.SetOf(receiver).FailCondition = *failed;
            continue;
        }
        receiver->AddModifiers(modifiers, phase, share);
        PreviousReceivers.emplace_back(receiver);
    }
}

template <class Entity>
void CEDistributor<Entity>::UnpackCombatEffect(CEEffectInstance<Entity>& effect, GenerationSet<Entity>& report) {
    if (effect.LinkedDistributorList) effect.LinkedDistributorList->emplace_back(this);
    CombatEffectSystem<Entity>& system = this->CESystem();
    for (const Modifier& original : effect.ModifierInstances) {
        const Modifier copy = original->ShallowCopy();
        copy->DistributorLinkedLifetime = effect.CurrentDisitrbutorLifetime;
        copy->LinkedDistributorList = effect.LinkedDistributorList;
        copy->Distributor = this;
        this->Store(copy);

        system.RegisterDistributor(*this, copy->DistributeCondition);
        system.RegisterDistributorByLifetime(*this, copy->DistributeLifetimeConditions);
        system.RegisterDistributorByLifetime(*this, copy->DistributeStripConditions);
        report.SetOf(this).StoredModifiers.push_back(copy);
        copy->ModifierData->StoreModifierOnDistributor(*this->OwningEntity, *copy);
    }
}

template <class Entity>
void CEDistributor<Entity>::ClearExpiredModifiers() {
    ModifierList<Entity> expired = this->TakeExpired();
    std::ranges::copy(std::exchange(this->OverwrittenModifiers, {}), std::back_inserter(expired));

    GenerationSets<Entity> sets;
    for (const Modifier& modifier : expired) {
        this->SetOf(sets, *modifier).SetOf(this).ExpiredModifiers.push_back(modifier);
    }
    OnClearExpiredModifiersEnd(sets);
    this->DisableIfEmpty();
}

}  // namespace CombatEffects
