// The running form of one authored effect, and the wrapper in which its generator keeps it.
#pragma once

#include "combat/effects/ce_component_base.h"
#include "combat/effects/ce_modifier_instance.h"
#include "combat/effects/generation_set.h"

namespace CombatEffects {

template <class Entity>
class CEEffectInstance : public Engine::Object {
public:
    explicit CEEffectInstance(const EffectInstanceData<Entity>& data)
        : Name(data.EffectData->Name()),
          DistributorLifetime(data.DistributionLifetime),
          ApplyOnDistribute(data.ApplyOnDistribute),
          LinkDistributorLifetime(data.LinkDistributionLifetime),
          LinkDistributors(data.LinkDistributors),
          DistributorPickingData(data.DistributorPickingData),
          DistributorTargetingData(data.DistributorTargetingData),
          ReceiverFailConditions(data.EffectData->ReceiverFailConditions) {}

    static int NextID() { return TakeNextID<CEEffectInstance>(); }

    GeneratorEffectPair<Entity> SetKey() { return {OriginGenerator, this}; }
    virtual void Unload() {}

    /// Renewed at nearly every phase, so never a key.
    int UID = NextID();
    std::string Name;
    std::string LocID;
    ModifierList<Entity> ModifierInstances;
    Engine::Ref<CEGenerator<Entity>> OriginGenerator;

    int DistributorLifetime;
    bool ApplyOnDistribute;
    bool LinkDistributorLifetime;
    bool LinkDistributors;
    /// These two belong to the latest generation.
    std::shared_ptr<CELinkedLifetime> CurrentDisitrbutorLifetime;
    LinkedDistributors<Entity> LinkedDistributorList;

    /// Picks the target when nobody else has, as for a counter-attack.
    std::shared_ptr<DistributorTargetDataGeneric<Entity>> PickedEntityOverrideTargetData;
    DistributorSelectorList<Entity> DistributorPickingData;
    DistributorSelectorList<Entity> DistributorTargetingData;
    FailConditionList<Entity> ReceiverFailConditions;
};

template <class Entity>
class EffectInstanceWrapper : public Engine::Object {
public:
    using FailCondition = std::shared_ptr<CEFailCondition<Entity>>;

    /// Each replaces the first condition of the same class, or else appends.
    void AddGenerateFailCondition(FailCondition condition) { Put(GenerateFailConditions, std::move(condition)); }
    void AddDistributeFailCondition(FailCondition condition) { Put(DistributeFailConditions, std::move(condition)); }

    std::shared_ptr<CEEffectInstance<Entity>> Instance;
    ConditionList GenerationConditions;
    FailConditionList<Entity> GenerateFailConditions;
    /// Kept for the game; a generation does not ask them.
    FailConditionList<Entity> DistributeFailConditions;
    /// They fire whenever this one passes its criteria, whatever became of it.
    std::vector<std::shared_ptr<EffectInstanceWrapper>> SubEffectInstanceWrappers;
    bool DisableAfterGenerate = false;
    bool DisableAfterSuccesfulDistribute = false;
    bool Disabled = false;
    /// The place in the list that holds it.
    int Index = 0;

private:
    static void Put(FailConditionList<Entity>& conditions, FailCondition condition) {
        if (!condition) return;
        const auto classOf = [](const CEFailCondition<Entity>& held) -> const auto& { return typeid(held); };
        for (FailCondition& held : conditions) {
            if (classOf(*held) == classOf(*condition)) return held.swap(condition);
        }
        conditions.push_back(std::move(condition));
    }
};

}  // namespace CombatEffects
