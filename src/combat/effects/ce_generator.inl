#include "combat/effects/ce_distributor.h"
#include "combat/effects/ce_generator.h"
#include "combat/effects/combat_effect_system.h"

namespace CombatEffects {

template <class Entity>
Engine::Task<> CEGenerator<Entity>::LoadAsync() {
    const std::vector<std::shared_ptr<Data>> assets = CombatGeneratorDataAssets();
    if (assets.empty()) {
        this->SetEnabled(false);
        co_return;
    }
    CESystem().RegisterGeneratorForPhaseNotifications(*this, NotificationCondition);
    for (size_t index = 0; index < assets.size(); ++index) {
        co_await LoadGeneratorDataAssetAsync({assets[index]}, static_cast<int>(index), nullptr);
    }
}

template <class Entity>
void CEGenerator<Entity>::Unload() {
    for (const std::shared_ptr<Data>& data : std::exchange(LoadedData_, {})) data->Unload();
    for (const std::shared_ptr<Wrapper>& wrapper : EffectInstanceWrappers) {
        CESystem().DeregisterEffectInstance(*wrapper);
        wrapper->Instance->Unload();
        for (const std::shared_ptr<Wrapper>& sub : wrapper->SubEffectInstanceWrappers) sub->Instance->Unload();
    }
}

template <class Entity>
Engine::Task<> CEGenerator<Entity>::LoadGeneratorDataAsync(SubGenerateData<Entity> source) {
    const std::shared_ptr<Data> data = source.GenerateDataAssetRef;
    LoadedData_.push_back(data);
    co_await data->LoadAsync(source.DistributorTargetingOverride, source.ReceiverTargetingOverride);
    co_await LoadGeneratorDataInternal(data);
}

/// Sub-effects of every depth join `topLevel`, depth first.
template <class Entity>
auto CEGenerator<Entity>::LoadGeneratorDataAssetAsync(SubGenerateData<Entity> source, int dataIndex,
                                                      std::shared_ptr<Wrapper> topLevel)
    -> Engine::Task<std::shared_ptr<Wrapper>> {
    const std::shared_ptr<Data> data = source.GenerateDataAssetRef;
    if (!data) co_return nullptr;
    co_await LoadGeneratorDataAsync(source);

    const std::shared_ptr<Wrapper> wrapper = GenerateInstanceWrapper(*data, topLevel.get());
    if (!topLevel) LoadEffectInstanceWrapperDataInternal(*wrapper, dataIndex);
    co_await LoadModifierDataAsync(wrapper);
    if (!topLevel) FinaliseInstanceWrapper(*wrapper);

    for (const SubGenerateData<Entity>& sub : data->SubGeneratorData()) {
        co_await LoadGeneratorDataAssetAsync(sub, dataIndex, topLevel ? topLevel : wrapper);
    }
    if (topLevel) co_return wrapper;
    for (const SubGenerateDataWrapper<Entity>& addition : AdditionSubDataWrappers()) {
        const auto sub = co_await LoadGeneratorDataAssetAsync(addition.SubGenerateData, dataIndex, wrapper);
        if (!sub) continue;
        for (const auto& condition : addition.GenerateFailConditionOverrides) sub->AddGenerateFailCondition(condition);
    }
    co_return wrapper;
}

template <class Entity>
auto CEGenerator<Entity>::AddDynamicEffectInstanceWrapper(Data& data) -> Wrapper& {
    Wrapper& wrapper = *GenerateInstanceWrapper(data, nullptr);
    FinaliseInstanceWrapper(wrapper);
    // A generator that was loaded with no data has switched itself off.
    this->SetEnabled(true);
    return wrapper;
}

template <class Entity>
auto CEGenerator<Entity>::GenerateInstanceWrapper(Data& data, Wrapper* parent) -> std::shared_ptr<Wrapper> {
    const auto wrapper = std::make_shared<Wrapper>();
    wrapper->GenerationConditions = data.GenerateConditions;
    wrapper->DisableAfterGenerate = data.DisableAfterGenerate;
    std::ranges::remove_copy(data.GenerateFailConditions, std::back_inserter(wrapper->GenerateFailConditions), nullptr);
    std::ranges::remove_copy(data.DistributeFailConditions, std::back_inserter(wrapper->DistributeFailConditions),
                             nullptr);
    GenerateInstances(data, *wrapper);

    auto& list = parent ? parent->SubEffectInstanceWrappers : EffectInstanceWrappers;
    wrapper->Index = static_cast<int>(list.size());
    return list.emplace_back(wrapper);
}

template <class Entity>
void CEGenerator<Entity>::GenerateInstances(Data& data, Wrapper& wrapper) {
    wrapper.Instance = CreateNewEffectInstance(data);
    CEEffectInstance<Entity>& effect = *wrapper.Instance;
    effect.LocID = data.LocID;
    effect.OriginGenerator = this;

    const EffectInstanceData<Entity>& distribution = data.EffectInstance;
    for (const CEModInstanceData<Entity>* entry : distribution.EffectData->ModifierInstances()) {
        const auto modifier = CreateNewModifierInstance(*entry, effect);
        modifier->Generator = this;
        modifier->SetDistributorLifetime(distribution.DistributionLifetime);
        modifier->DistributeCondition = distribution.DistributeCondition;
        modifier->DistributeLifetimeConditions = distribution.DistributeLifetimeConditions;
        modifier->DistributeStripConditions = distribution.DistributeStripConditions;
        modifier->EffectModIndex = static_cast<int>(effect.ModifierInstances.size());
        effect.ModifierInstances.push_back(modifier);
    }
}

template <class Entity>
Engine::Task<> CEGenerator<Entity>::LoadModifierDataAsync(std::shared_ptr<Wrapper> wrapper) {
    for (const auto& modifier : wrapper->Instance->ModifierInstances) {
        co_await modifier->ModifierData->LoadAsync(this->OwningEntity);
    }
}

template <class Entity>
void CEGenerator<Entity>::FinaliseInstanceWrapper(Wrapper& wrapper) {
    CESystem().RegisterEffectInstance(wrapper);
    for (const CombatEffectCondition& condition : wrapper.GenerationConditions) {
        CESystem().RegisterGenerator(*this, condition);
    }
}

template <class Entity>
std::shared_ptr<CEEffectInstance<Entity>> CEGenerator<Entity>::CreateNewEffectInstance(const Data& data) const {
    return std::make_shared<CEEffectInstance<Entity>>(data.EffectInstance);
}

template <class Entity>
std::shared_ptr<CEModifierInstance<Entity>> CEGenerator<Entity>::CreateNewModifierInstance(
    const CEModInstanceData<Entity>& entry, CEEffectInstance<Entity>& effect) const {
    return std::make_shared<CEModifierInstance<Entity>>(entry, effect);
}

template <class Entity>
void CEGenerator<Entity>::Generate(Entity* entity, const EntityList<Entity>& involved, CombatEffectPhase phase) {
    // By index: an effect may grant this generator another.
    for (size_t index = 0; index < EffectInstanceWrappers.size(); ++index) {
        Wrapper& wrapper = *EffectInstanceWrappers[index];
        if (!CheckGenerateCriteria(entity, phase, wrapper, false)) continue;
        GenerateFromWrapper(wrapper, entity, involved, phase, nullptr);
        for (const std::shared_ptr<Wrapper>& sub : wrapper.SubEffectInstanceWrappers) {
            GenerateFromWrapper(*sub, entity, involved, phase, &wrapper);
        }
    }
}

template <class Entity>
void CEGenerator<Entity>::Simulate(Entity* entity, const EntityList<Entity>& involved, CombatEffectPhase phase) {
    for (size_t index = 0; index < EffectInstanceWrappers.size(); ++index) {
        Wrapper& wrapper = *EffectInstanceWrappers[index];
        if (!CheckGenerateCriteria(entity, phase, wrapper, true)) continue;
        const DistributorList picked = GetDistributorsOverride(wrapper);
        for (CEDistributor<Entity>* distributor : picked.empty() ? TargetedDistributors(wrapper, nullptr) : picked) {
            if (!picked.empty() || MayDistribute(wrapper, *distributor, involved)) {
                distributor->SimulateAdd(*wrapper.Instance, phase);
            }
        }
    }
}

template <class Entity>
bool CEGenerator<Entity>::CheckGenerateCriteria(Entity* entity, CombatEffectPhase phase, const Wrapper& wrapper,
                                                bool simulated) const {
    if (!this->Enabled() || wrapper.Disabled) return false;
    return std::ranges::any_of(wrapper.GenerationConditions, [&](const CombatEffectCondition& condition) {
        // A room's phases run for nobody, and count as everybody's own.
        const bool isOwn = !entity || this->OwningEntity == entity;
        bool passes = condition.Meets(phase) && (isOwn || !condition.Has(CombatEffectCriteria::GeneratorMatch));
        AdditionalCheckGenerateCriteria(passes, entity, condition, simulated);
        return passes;
    });
}

template <class Entity>
void CEGenerator<Entity>::GenerateFromWrapper(Wrapper& wrapper, Entity* entity, const EntityList<Entity>& involved,
                                              CombatEffectPhase phase, Wrapper* parent) {
    const bool picked = SetPickedEntityByWrapperOverride(wrapper);
    OnGenerateStart(wrapper, parent);
    DistributorList distributors = GetDistributorsOverride(wrapper);
    if (picked && distributors.empty()) distributors = TargetedDistributors(wrapper, this);

    GenerationSet<Entity> report{.GeneratingEntity = this->OwningEntity};
    if (distributors.empty()) {
        report.FailedCondition = ZeroDistributorFailCondition();
        return OnGenerateEnd(report, wrapper, false, parent);
    }
    StartLinks(*wrapper.Instance);
    report.FailedCondition = FirstFailedCondition(wrapper, entity, phase);
    if (report.FailedCondition) return OnGenerateEnd(report, wrapper, false, parent);

    CESystem().LastPhaseStackGenerators.push_back(this->OwningEntity);
    for (CEDistributor<Entity>* distributor : distributors) {
        if (!MayDistribute(wrapper, *distributor, involved)) continue;
        distributor->AddCombatEffect(*wrapper.Instance, phase, report, parent != nullptr);
    }
    OnGenerateEnd(report, wrapper, true, parent);
    PreviousDistributors.assign(distributors.begin(), distributors.end());
}

template <class Entity>
void CEGenerator<Entity>::OnGenerateEnd(GenerationSet<Entity>&, Wrapper& wrapper, bool distributed, Wrapper*) {
    if (wrapper.DisableAfterGenerate || (wrapper.DisableAfterSuccesfulDistribute && distributed)) {
        wrapper.Disabled = true;
    }
}

template <class Entity>
auto CEGenerator<Entity>::TargetedDistributors(const Wrapper& wrapper, CEGenerator* caller) const -> DistributorList {
    DistributorList distributors;
    for (const auto& selector : wrapper.Instance->DistributorTargetingData) {
        std::ranges::copy(selector->GetTargetDistributors(*this->OwningEntity, caller),
                          std::back_inserter(distributors));
    }
    return distributors;
}

template <class Entity>
std::shared_ptr<CEFailCondition<Entity>> CEGenerator<Entity>::FirstFailedCondition(const Wrapper& wrapper,
                                                                                   Entity* entity,
                                                                                   CombatEffectPhase phase) const {
    if (!entity) return nullptr;
    for (const auto& condition : wrapper.GenerateFailConditions) {
        if (condition->CheckFailCondition(*entity, *entity, phase, false)) return condition;
    }
    return nullptr;
}

template <class Entity>
void CEGenerator<Entity>::StartLinks(CEEffectInstance<Entity>& effect) {
    if (effect.LinkDistributorLifetime) {
        effect.CurrentDisitrbutorLifetime = std::make_shared<CELinkedLifetime>(effect.DistributorLifetime);
    }
    if (effect.LinkDistributors) {
        effect.LinkedDistributorList = std::make_shared<typename LinkedDistributors<Entity>::element_type>();
    }
    // The last generation has counted its shared lifetime down; this one would otherwise arrive spent.
    for (const auto& modifier : effect.ModifierInstances) {
        if (!modifier->LinkedLifetime) continue;
        modifier->LinkedLifetime = std::make_shared<CELinkedLifetime>(modifier->InitialLifetime);
    }
}

template <class Entity>
bool CEGenerator<Entity>::MayDistribute(const Wrapper& wrapper, const CEDistributor<Entity>& distributor,
                                        const EntityList<Entity>& involved) {
    const bool mustBeInvolved = std::ranges::any_of(wrapper.GenerationConditions, [](const auto& condition) {
        return condition.Has(CombatEffectCriteria::DistributorInvolvedMatch);
    });
    return !mustBeInvolved || std::ranges::count(involved, distributor.OwningEntity) > 0;
}

}  // namespace CombatEffects
