// The game's generator. It adds the target that the acting combatant picked, the criteria that look at the board, and
// the hand-over of every generation, failed or not, to the effect's visual command set.
#pragma once

#include "combat/effects/ce_generator.h"
#include "combat/simulation/battle_asset.h"
#include "combat/simulation/generators/korvex_ce_effect_instance.h"

namespace Korvex::Combat {

using KorvexEffectInstanceWrapper = CombatEffects::EffectInstanceWrapper<KorvexEntityBase>;

/// Every effect that a game generator makes is a game effect.
inline KorvexCEEffectInstance& KorvexEffectInstance(const KorvexEffectInstanceWrapper& wrapper) {
    return static_cast<KorvexCEEffectInstance&>(*wrapper.Instance);
}

class KorvexCEGenerator : public CombatEffects::CEGenerator<KorvexEntityBase> {
public:
    static void Describe(Engine::Type<KorvexCEGenerator>& type);

    Combat::KorvexCESystem& CESystem() const override { return *KorvexCESystem; }

    /// The effect of the first wrapper, by which the whole action is aimed; null when there is none.
    KorvexCEEffectInstance* FirstEffect() const;

    BattleAsset<Combat::KorvexCESystem> KorvexCESystem;
    /// Authored, and extended by abilities and perks before the generator loads.
    std::vector<AssetReferenceGenerator> GeneratorAssetRefs;
    std::vector<KorvexCEGeneratorData::KorvexCESubGenerateDataWrapper> AdditionalSubGeneratorData;
    /// Set by the action that runs. The end of the next generation clears it.
    Engine::Ref<KorvexEntityBase> PickedEntity;

    /// Previews `phase` for `entity` as though `pickable` had been picked. The pick of the action to come stays as it
    /// was, so that looking at one choice never changes what is done.
    void SimulatePicked(KorvexEntityBase& entity, Engine::Ref<KorvexEntityBase> pickable, CombatEffectPhase phase);

protected:
    using Report = CombatEffects::GenerationSet<KorvexEntityBase>;

    void OnGenerateEnd(Report& report, Wrapper& wrapper, bool distributed, Wrapper* parent) override;

    /// Null when the generation shows nothing.
    virtual CEVisualCommandSet* GetVisualCommandSet(const Wrapper& wrapper, const Wrapper* parent) const;

private:
    using Effect = CombatEffects::CEEffectInstance<KorvexEntityBase>;

    std::vector<std::shared_ptr<Data>> CombatGeneratorDataAssets() const override;
    std::vector<CombatEffects::SubGenerateDataWrapper<KorvexEntityBase>> AdditionSubDataWrappers() const override;
    std::shared_ptr<Effect> CreateNewEffectInstance(const Data& data) const override;
    std::shared_ptr<CombatEffects::CEModifierInstance<KorvexEntityBase>> CreateNewModifierInstance(
        const CombatEffects::CEModInstanceData<KorvexEntityBase>& entry, Effect& effect) const override;
    Wrapper::FailCondition ZeroDistributorFailCondition() const override;
    Engine::Task<> LoadGeneratorDataInternal(std::shared_ptr<Data> data) override;

    void AdditionalCheckGenerateCriteria(bool& passes, KorvexEntityBase* entity, const CombatEffectCondition& condition,
                                         bool simulated) const override;
    bool IsStoodOnBy(const KorvexEntityBase* entity, bool simulated) const;
    bool SetPickedEntityByWrapperOverride(Wrapper& wrapper) override;
    DistributorList GetDistributorsOverride(const Wrapper& wrapper) const override;
    void OnGenerateStart(Wrapper& wrapper, Wrapper* parent) override;
};

}  // namespace Korvex::Combat
