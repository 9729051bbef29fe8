// The component that makes effects. It loads its generator data into wrappers, and when a phase meets a wrapper's
// conditions it hands the effect to the distributors that the effect targets.
//
// Wherever a hook takes a `parent`, that is null for a top-level wrapper.
#pragma once

#include "combat/effects/ce_effect_instance.h"

namespace CombatEffects {

template <class Entity>
class CEGenerator : public CEComponentBase<Entity> {
public:
    using Data = GeneratorData<Entity>;
    using Wrapper = EffectInstanceWrapper<Entity>;
    using DistributorList = std::vector<CEDistributor<Entity>*>;

    virtual CombatEffectSystem<Entity>& CESystem() const = 0;

    /// Builds and registers the wrappers; once for each battle. A generator with no data disables itself.
    virtual Engine::Task<> LoadAsync();
    virtual void Unload();

    /// Loads a generator data without building a wrapper. It is unloaded along with this generator.
    Engine::Task<> LoadGeneratorDataAsync(SubGenerateData<Entity> source);

    /// Grants one more effect in mid-battle, from a data that is already loaded.
    Wrapper& AddDynamicEffectInstanceWrapper(Data& data);

    /// `entity` is the one that the phase runs for, if any.
    void Generate(Entity* entity, const EntityList<Entity>& involved, CombatEffectPhase phase);

    /// A preview: it looks at no sub-effect and no fail condition, and records nothing.
    void Simulate(Entity* entity, const EntityList<Entity>& involved, CombatEffectPhase phase);

    /// Called in the phases of `NotificationCondition`, for whichever entity they run.
    virtual void PhaseNotify(CombatEffectPhase /*phase*/) {}

    CombatEffectCondition NotificationCondition;
    std::vector<std::shared_ptr<Wrapper>> EffectInstanceWrappers;
    /// Those of the last generation that found any.
    std::vector<Engine::Ref<CEDistributor<Entity>>> PreviousDistributors;

protected:
    // What to load, and the game's classes to load it into.
    virtual std::vector<std::shared_ptr<Data>> CombatGeneratorDataAssets() const = 0;
    virtual std::vector<SubGenerateDataWrapper<Entity>> AdditionSubDataWrappers() const { return {}; }
    virtual std::shared_ptr<CEEffectInstance<Entity>> CreateNewEffectInstance(const Data& data) const;
    virtual std::shared_ptr<CEModifierInstance<Entity>> CreateNewModifierInstance(
        const CEModInstanceData<Entity>& entry, CEEffectInstance<Entity>& effect) const;

    /// What a generation that finds no distributor reports as its failed condition.
    virtual std::shared_ptr<CEFailCondition<Entity>> ZeroDistributorFailCondition() const = 0;

    virtual Engine::Task<> LoadGeneratorDataInternal(std::shared_ptr<Data> /*data*/) { return {}; }

    /// Adjusts a top-level wrapper before it is registered; `dataIndex` is its data's place in the generator's list.
    virtual void LoadEffectInstanceWrapperDataInternal(Wrapper& /*wrapper*/, int /*dataIndex*/) {}

    /// Asked more than once for one generation, so it must change nothing.
    virtual void AdditionalCheckGenerateCriteria(bool& /*passes*/, Entity* /*entity*/,
                                                 const CombatEffectCondition& /*condition*/, bool /*simulated*/) const {
    }

    /// False when the effect needs a target and has none.
    virtual bool SetPickedEntityByWrapperOverride(Wrapper& /*wrapper*/) { return true; }

    /// Unless empty, these replace what the effect's targeting selects.
    virtual DistributorList GetDistributorsOverride(const Wrapper& /*wrapper*/) const { return {}; }

    virtual void OnGenerateStart(Wrapper& /*wrapper*/, Wrapper* /*parent*/) {}
    virtual void OnGenerateEnd(GenerationSet<Entity>& report, Wrapper& wrapper, bool distributed, Wrapper* parent);

private:
    Engine::Task<std::shared_ptr<Wrapper>> LoadGeneratorDataAssetAsync(SubGenerateData<Entity> source, int dataIndex,
                                                                       std::shared_ptr<Wrapper> topLevel);
    std::shared_ptr<Wrapper> GenerateInstanceWrapper(Data& data, Wrapper* parent);
    void GenerateInstances(Data& data, Wrapper& wrapper);
    Engine::Task<> LoadModifierDataAsync(std::shared_ptr<Wrapper> wrapper);
    /// Enters a top-level wrapper, with its generation conditions, in the effect system.
    void FinaliseInstanceWrapper(Wrapper& wrapper);

    bool CheckGenerateCriteria(Entity* entity, CombatEffectPhase phase, const Wrapper& wrapper, bool simulated) const;
    void GenerateFromWrapper(Wrapper& wrapper, Entity* entity, const EntityList<Entity>& involved,
                             CombatEffectPhase phase, Wrapper* parent);
    DistributorList TargetedDistributors(const Wrapper& wrapper, CEGenerator* caller) const;
    std::shared_ptr<CEFailCondition<Entity>> FirstFailedCondition(const Wrapper& wrapper, Entity* entity,
                                                                  CombatEffectPhase phase) const;
    static void StartLinks(CEEffectInstance<Entity>& effect);
    static bool MayDistribute(const Wrapper& wrapper, const CEDistributor<Entity>& distributor,
                              const EntityList<Entity>& involved);

    std::vector<std::shared_ptr<Data>> LoadedData_;
};

}  // namespace CombatEffects
