// The game's authored effects, and the entries by which abilities and perks hand them to a generator.
// docs/combat-content.md shows how they are written.
#pragma once

#include "combat/effects/generator_data.h"
#include "combat/simulation/generators/generator_type.h"
#include "combat/simulation/korvex_ce_system.h"

namespace Korvex::Combat {

class CEVisualCommandSet;

using FailConditions = CombatEffects::FailConditionList<KorvexEntityBase>;
using AssetReferenceDistributorTargetData =
    std::shared_ptr<CombatEffects::DistributorTargetDataGeneric<KorvexEntityBase>>;
using AssetReferenceRange = std::shared_ptr<CombatEffects::ReceiverTargetsDataGeneric<KorvexEntityBase>>;

struct KorvexCEModInstanceData : CombatEffects::CEModInstanceData<KorvexEntityBase> {
    static void Describe(Engine::Type<KorvexCEModInstanceData>& type);

    /// Which animation event of the source releases this modifier's visuals.
    int AnimationEventIndex = 0;
};

/// With no targeting, an effect that uses no picked target goes to its own entity; with no receivers, a modifier goes
/// to the entity that the effect went to.
class KorvexCEEffectData : public CombatEffects::EffectData<KorvexEntityBase> {
public:
    static void Describe(Engine::Type<KorvexCEEffectData>& type);
    void OnLoaded() override;

    std::vector<CombatEffects::CEModInstanceData<KorvexEntityBase>*> ModifierInstances() override;

    bool FacePickedTargetOnGenerate = false;
    /// The picked entity, when there is one, replaces what the targeting selects.
    bool UsePickedTargetDistributor = false;
    std::vector<KorvexCEModInstanceData> ModInstances;

private:
    void CheckLifetimes(Engine::Problems& problems) const;
};

class KorvexCEGeneratorData : public CombatEffects::GeneratorData<KorvexEntityBase> {
public:
    struct KorvexCESubGenerateData {
        static void Describe(Engine::Type<KorvexCESubGenerateData>& type);
        CombatEffects::SubGenerateData<KorvexEntityBase> SubGenerateData() const;

        AssetReferenceGenerator SubGeneratorData;
        AssetReferenceDistributorTargetData DistributorTargetingOverride;
        AssetReferenceRange ReceiverTargetingOverride;
    };

    /// A sub-effect that a perk adds to every effect of one generator.
    struct KorvexCESubGenerateDataWrapper : KorvexCESubGenerateData {
        static void Describe(Engine::Type<KorvexCESubGenerateDataWrapper>& type);

        FailConditions GenerateFailConditionOverrides;
        GeneratorType GeneratorToAddSubEffectTo = GeneratorType::Attack;
    };

    static void Describe(Engine::Type<KorvexCEGeneratorData>& type);
    void OnLoaded() override;

    std::vector<CombatEffects::SubGenerateData<KorvexEntityBase>> SubGeneratorData() const override;

    std::shared_ptr<KorvexCEEffectData> EffectAssetRef;
    std::shared_ptr<CEVisualCommandSet> VisualCommandSet;
    std::vector<KorvexCESubGenerateData> SubGenerators;
};

/// One effect of an ability's tier.
struct AbilityEffectGeneratorWrapper {
    static void Describe(Engine::Type<AbilityEffectGeneratorWrapper>& type);

    AssetReferenceGenerator AssetReference;
    FailConditions GeneratorFailConditionOverrides;
    FailConditions DistributorFailConditionOverrides;
};

/// One effect of a perk's tier.
struct PerkEffectGeneratorWrapper {
    static void Describe(Engine::Type<PerkEffectGeneratorWrapper>& type);

    AssetReferenceGenerator AssetReference;
    /// Replaces the data's conditions, unless it names no phase.
    CombatEffectCondition GenerateConditionOverride;
    /// Any generator but the perks' own has its data replaced by this entry's.
    GeneratorType GeneratorOverride = GeneratorType::None;
    FailConditions GeneratorFailConditionOverrides;
};

}  // namespace Korvex::Combat
