// The authored side of an effect. A generator data says when it fires and how it is distributed, its effect data whom
// it reaches and with which modifiers. They link to each other directly and hold nothing of a running battle.
#pragma once

#include "combat/effects/authoring_phases.h"
#include "combat/effects/effect_rules.h"

namespace CombatEffects {

// clang-format off
template <class Entity> class GeneratorData;
// clang-format on

/// One modifier of an effect: what, how much, for whom and for how long.
template <class Entity>
struct CEModInstanceData {
    static void Describe(Engine::Type<CEModInstanceData>& type);

    /// Derives the conditions from the authored phases.
    void UpdateLifetimes();

    std::shared_ptr<ModifierBaseData<Entity>> ModifierData;
    std::shared_ptr<ReceiverTargetsDataGeneric<Entity>> ReceiverTargetDataRef;
    float Value = 0;

    /// When a stored modifier is applied.
    ReceiverPhase ApplicationPhase = ReceiverPhase::TurnStart | ReceiverPhase::ReceiverMatch;
    Alternatives<ReceiverPhase> LifetimePhases;
    Alternatives<ReceiverPhase> StripLifetimePhases;
    /// A modifier is stored only when it has both a lifetime and phases that count it down.
    int Lifetime = 0;
    /// All receivers share one counter.
    bool LinkLifetime = false;
    bool ApplyOnReceived = false;
    ReceiverPhase ApplyOnReceivedPhaseFilter = ReceiverPhase::None;
    bool MultipleApplication = false;
    bool ExcludeFromRangeCaching = false;

    CombatEffectCondition ApplicationCondition;
    CombatEffectCondition ApplyOnReceivedCondition;
    ConditionList LifetimeConditions;
    ConditionList StripConditions;

    /// The selector in use once loaded: the authored one, or the first loader's override.
    std::shared_ptr<ReceiverTargetsDataGeneric<Entity>> ReceiverTargetData;
};

template <class Entity>
class EffectData : public Engine::Asset {
public:
    static void Describe(Engine::Type<EffectData>& type);
    void OnLoaded() override;

    /// The game's entries, which it keeps itself because they have fields of their own.
    virtual std::vector<CEModInstanceData<Entity>*> ModifierInstances() = 0;

    DistributorSelectorList<Entity> DistributorPickingDataRefs;
    DistributorSelectorList<Entity> DistributorTargetingDataRefs;
    FailConditionList<Entity> ReceiverFailConditions;
};

/// How distributors treat an effect.
template <class Entity>
struct EffectInstanceData {
    static void Describe(Engine::Type<EffectInstanceData>& type);

    std::shared_ptr<CombatEffects::EffectData<Entity>> EffectData;

    /// When a stored effect is passed on.
    CombatEffectCondition DistributeCondition;
    ConditionList DistributeLifetimeConditions;
    ConditionList DistributeStripConditions;
    /// At 0 the effect is passed on at once and not stored.
    int DistributionLifetime = 0;
    /// Pass it on at once even though it is stored.
    bool ApplyOnDistribute = true;
    /// The distributors of one generation share one counter.
    bool LinkDistributionLifetime = false;
    /// The distributors of one generation know each other, as the tiles of one pool of fire do.
    bool LinkDistributors = false;

    /// The selectors in use; empty unless the generator data is loaded.
    DistributorSelectorList<Entity> DistributorPickingData;
    DistributorSelectorList<Entity> DistributorTargetingData;
};

/// A generator data to load, and the selectors to use in place of its own.
template <class Entity>
struct SubGenerateData {
    std::shared_ptr<GeneratorData<Entity>> GenerateDataAssetRef;
    std::shared_ptr<DistributorTargetDataGeneric<Entity>> DistributorTargetingOverride;
    std::shared_ptr<ReceiverTargetsDataGeneric<Entity>> ReceiverTargetingOverride;
};

/// A sub-effect that is added to a generator from outside its data, as a perk does.
template <class Entity>
struct SubGenerateDataWrapper {
    CombatEffects::SubGenerateData<Entity> SubGenerateData;
    FailConditionList<Entity> GenerateFailConditionOverrides;
};

template <class Entity>
class GeneratorData : public Engine::Asset {
public:
    using DistributorSelector = std::shared_ptr<DistributorTargetDataGeneric<Entity>>;
    using ReceiverSelector = std::shared_ptr<ReceiverTargetsDataGeneric<Entity>>;

    static void Describe(Engine::Type<GeneratorData>& type);

    /// Effects that fire along with this one.
    virtual std::vector<SubGenerateData<Entity>> SubGeneratorData() const { return {}; }

    /// Loads once however many generators ask, so the first loader's overrides hold for all of them. A failure reaches
    /// everyone who waits and leaves the data unloaded.
    Engine::Task<> LoadAsync(DistributorSelector distributorOverride = {}, ReceiverSelector receiverOverride = {});

    /// Does nothing unless loaded.
    void Unload();

    /// The text key of the effect's name.
    std::string LocID;
    ConditionList GenerateConditions;
    bool DisableAfterGenerate = false;
    FailConditionList<Entity> GenerateFailConditions;
    FailConditionList<Entity> DistributeFailConditions;
    EffectInstanceData<Entity> EffectInstance;

    /// There from the start of a load until `Unload`.
    std::optional<Engine::TaskSource<>> LoadedHandle;

private:
    Engine::Task<> LoadSelectorsAsync(DistributorSelector distributorOverride, ReceiverSelector receiverOverride);
};

}  // namespace CombatEffects
