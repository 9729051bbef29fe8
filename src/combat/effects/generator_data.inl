#include "combat/effects/generator_data.h"
#include "engine/base/log.h"

namespace CombatEffects {

template <class Entity>
void CEModInstanceData<Entity>::Describe(Engine::Type<CEModInstanceData>& type) {
    type.Field("Modifier", &CEModInstanceData::ModifierData, Engine::Required);
    type.Field("Receivers", &CEModInstanceData::ReceiverTargetDataRef);
    type.Field("Value", &CEModInstanceData::Value);
    type.Field("ApplicationPhase", &CEModInstanceData::ApplicationPhase);
    type.Field("LifetimePhases", &CEModInstanceData::LifetimePhases);
    type.Field("StripLifetimePhases", &CEModInstanceData::StripLifetimePhases);
    type.Field("Lifetime", &CEModInstanceData::Lifetime);
    type.Field("LinkLifetime", &CEModInstanceData::LinkLifetime);
    type.Field("ApplyOnReceived", &CEModInstanceData::ApplyOnReceived);
    type.Field("ApplyOnReceivedPhaseFilter", &CEModInstanceData::ApplyOnReceivedPhaseFilter);
    type.Field("MultipleApplication", &CEModInstanceData::MultipleApplication);
    type.Field("ExcludeFromRangeCaching", &CEModInstanceData::ExcludeFromRangeCaching);
}

template <class Entity>
void CEModInstanceData<Entity>::UpdateLifetimes() {
    ApplicationCondition = ToCondition(ApplicationPhase, "Could not parse dist flag: ");
    ApplyOnReceivedCondition = ToCondition(ApplyOnReceivedPhaseFilter, "Could not parse dist flag: ");
    LifetimeConditions = ToConditions(LifetimePhases, "Could not parse dist life flag: ");
    StripConditions = ToConditions(StripLifetimePhases, "Could not parse dist strip flag: ");
}

template <class Entity>
void EffectData<Entity>::Describe(Engine::Type<EffectData>& type) {
    type.Field("Picking", &EffectData::DistributorPickingDataRefs);
    type.Field("Targeting", &EffectData::DistributorTargetingDataRefs);
    type.Field("ReceiverFailConditions", &EffectData::ReceiverFailConditions);
}

template <class Entity>
void EffectData<Entity>::OnLoaded() {
    std::erase(DistributorPickingDataRefs, nullptr);
    std::erase(DistributorTargetingDataRefs, nullptr);
    std::erase(ReceiverFailConditions, nullptr);
    for (CEModInstanceData<Entity>* entry : ModifierInstances()) entry->UpdateLifetimes();
}

template <class Entity>
void EffectInstanceData<Entity>::Describe(Engine::Type<EffectInstanceData>& type) {
    type.Field("Condition", &EffectInstanceData::DistributeCondition);
    type.Field("LifetimeConditions", &EffectInstanceData::DistributeLifetimeConditions);
    type.Field("StripConditions", &EffectInstanceData::DistributeStripConditions);
    type.Field("Lifetime", &EffectInstanceData::DistributionLifetime);
    type.Field("ApplyOnDistribute", &EffectInstanceData::ApplyOnDistribute);
    type.Field("LinkLifetime", &EffectInstanceData::LinkDistributionLifetime);
    type.Field("LinkDistributors", &EffectInstanceData::LinkDistributors);
}

template <class Entity>
void GeneratorData<Entity>::Describe(Engine::Type<GeneratorData>& type) {
    type.Field("LocID", &GeneratorData::LocID, Engine::NameIn("Text"));
    type.Field("GenerateConditions", &GeneratorData::GenerateConditions);
    type.Field("DisableAfterGenerate", &GeneratorData::DisableAfterGenerate);
    type.Field("GenerateFailConditions", &GeneratorData::GenerateFailConditions);
    type.Field("DistributeFailConditions", &GeneratorData::DistributeFailConditions);
    type.Field("Distribution", &GeneratorData::EffectInstance);
}

template <class Entity>
Engine::Task<> GeneratorData<Entity>::LoadAsync(DistributorSelector distributorOverride,
                                                ReceiverSelector receiverOverride) {
    if (LoadedHandle) co_return co_await LoadedHandle->GetTask();

    const Engine::TaskSource<> handle = LoadedHandle.emplace();
    try {
        co_await LoadSelectorsAsync(distributorOverride, receiverOverride);
        handle.SetResult();
    } catch (...) {
        Unload();
        handle.SetFailure(std::current_exception());
    }
    co_await handle.GetTask();
}

template <class Entity>
Engine::Task<> GeneratorData<Entity>::LoadSelectorsAsync(DistributorSelector distributorOverride,
                                                         ReceiverSelector receiverOverride) {
    const auto effect = EffectInstance.EffectData;
    if (!effect) throw std::runtime_error(fmt::format("The generator data '{}' has no effect", Name()));

    DistributorSelectorList<Entity> targeting = effect->DistributorTargetingDataRefs;
    if (distributorOverride && targeting.size() == 1) targeting = {distributorOverride};
    // Said once for each selector that the override could not replace.
    for (size_t index = 0; distributorOverride && targeting.size() > 1 && index < targeting.size(); ++index) {
        Engine::Log::Error("Distributor override set on effect instance with more than 1 targeting data ref: {}",
                           effect->Name());
    }
    EffectInstance.DistributorPickingData = effect->DistributorPickingDataRefs;
    EffectInstance.DistributorTargetingData = targeting;
    for (const DistributorSelector& selector : effect->DistributorPickingDataRefs) co_await selector->LoadAsync();
    for (const DistributorSelector& selector : targeting) co_await selector->LoadAsync();

    for (CEModInstanceData<Entity>* entry : effect->ModifierInstances()) {
        entry->ReceiverTargetData = receiverOverride ? receiverOverride : entry->ReceiverTargetDataRef;
        if (!entry->ModifierData || !entry->ReceiverTargetData) {
            throw std::runtime_error(fmt::format("An entry of '{}' lacks its modifier or receivers", Name()));
        }
        co_await entry->ReceiverTargetData->LoadAsync();
    }
}

template <class Entity>
void GeneratorData<Entity>::Unload() {
    if (!std::exchange(LoadedHandle, std::nullopt) || !EffectInstance.EffectData) return;
    for (const auto& selector : std::exchange(EffectInstance.DistributorPickingData, {})) selector->Unload();
    for (const auto& selector : std::exchange(EffectInstance.DistributorTargetingData, {})) selector->Unload();
    for (CEModInstanceData<Entity>* entry : EffectInstance.EffectData->ModifierInstances()) {
        if (entry->ReceiverTargetData) entry->ReceiverTargetData->Unload();
    }
}

}  // namespace CombatEffects
