/*
 * Binds authored effect data to its members and completes it after loading, so that generators can
 * run it. Each Describe names the keys of one type, and some keys differ from the member they
 * fill. The OnLoaded steps fill in default targeting and connect a generator's data to its effect,
 * which has to happen before an effect instance is built from it. The remaining methods convert
 * the game's entries into the generic forms that the base generator works with.
 */
#include "combat/simulation/generators/korvex_ce_generator_data.h"

#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/selectors/distributor_targets.h"
#include "combat/simulation/selectors/receiver_targets.h"

namespace Korvex::Combat {

using SubEffect = KorvexCEGeneratorData::KorvexCESubGenerateData;
using AddedSubEffect = KorvexCEGeneratorData::KorvexCESubGenerateDataWrapper;

void KorvexCEModInstanceData::Describe(Engine::Type<KorvexCEModInstanceData>& type) {
    type.Extends<CEModInstanceData>();
    type.Field("AnimationEventIndex", &KorvexCEModInstanceData::AnimationEventIndex);
}

void KorvexCEEffectData::Describe(Engine::Type<KorvexCEEffectData>& type) {
    type.Extends<EffectData>();
    type.Field("FacePickedTargetOnGenerate", &KorvexCEEffectData::FacePickedTargetOnGenerate);
    type.Field("UsePickedTargetDistributor", &KorvexCEEffectData::UsePickedTargetDistributor);
    // The key is Modifiers although the member is ModInstances, so renaming the member leaves
    // authored data valid, while changing the string does not.
    type.Field("Modifiers", &KorvexCEEffectData::ModInstances);
    type.Check(&KorvexCEEffectData::CheckLifetimes);
}

void KorvexCEEffectData::OnLoaded() {
    EffectData::OnLoaded();
    // An effect that uses the picked target keeps its empty list. Adding the default there would
    // make it fall back to its own entity whenever nothing was picked.
    if (DistributorTargetingDataRefs.empty() && !UsePickedTargetDistributor) {
        DistributorTargetingDataRefs.push_back(std::make_shared<DistributorTargets_Self>());
    }
    // Taken by reference, since the default must land in the stored entry and not in a copy. Each
    // entry gets a selector of its own.
    for (KorvexCEModInstanceData& entry : ModInstances) {
        if (!entry.ReceiverTargetDataRef) entry.ReceiverTargetDataRef = std::make_shared<ReceiverTargets_Distributor>();
    }
}

// The pointers lead into ModInstances, so adding or removing entries makes them invalid. Pointers
// also keep each entry's full type, which copies of the base type would cut off, losing
// AnimationEventIndex.
std::vector<CombatEffects::CEModInstanceData<KorvexEntityBase>*> KorvexCEEffectData::ModifierInstances() {
    std::vector<CombatEffects::CEModInstanceData<KorvexEntityBase>*> entries;
    for (KorvexCEModInstanceData& entry : ModInstances) entries.push_back(&entry);
    return entries;
}

void KorvexCEEffectData::CheckLifetimes(Engine::Problems& problems) const {
    for (const KorvexCEModInstanceData& entry : ModInstances) {
        // Strip conditions need both a positive Lifetime and at least one lifetime condition. An
        // entry with strip conditions and Lifetime 2 but no lifetime conditions is reported, as is
        // one with Lifetime 0; an entry without strip conditions passes whatever its lifetime.
        if (entry.StripConditions.empty() || (entry.Lifetime > 0 && !entry.LifetimeConditions.empty())) continue;
        problems.push_back(
            "a modifier with StripLifetimePhases is never stripped without a Lifetime and LifetimePhases");
    }
}

void SubEffect::Describe(Engine::Type<SubEffect>& type) {
    type.Field("Generator", &SubEffect::SubGeneratorData, Engine::Required);
    type.Field("Targeting", &SubEffect::DistributorTargetingOverride);
    type.Field("Receivers", &SubEffect::ReceiverTargetingOverride);
}

// Only the generator is required, so either override may be null and is passed on as null.
CombatEffects::SubGenerateData<KorvexEntityBase> SubEffect::SubGenerateData() const {
    return {SubGeneratorData, DistributorTargetingOverride, ReceiverTargetingOverride};
}

void AddedSubEffect::Describe(Engine::Type<AddedSubEffect>& type) {
    // Brings in the three keys of the plain sub-effect, so a change to those applies to added ones
    // too.
    type.Extends<SubEffect>();
    type.Field("GenerateFailConditions", &AddedSubEffect::GenerateFailConditionOverrides);
    type.Field("AddTo", &AddedSubEffect::GeneratorToAddSubEffectTo);
}

void KorvexCEGeneratorData::Describe(Engine::Type<KorvexCEGeneratorData>& type) {
    type.Extends<GeneratorData>();
    type.Field("Effect", &KorvexCEGeneratorData::EffectAssetRef, Engine::Required);
    type.Field("VisualCommandSet", &KorvexCEGeneratorData::VisualCommandSet);
    type.Field("SubGenerators", &KorvexCEGeneratorData::SubGenerators);
}

void KorvexCEGeneratorData::OnLoaded() {
    // The base of KorvexCEEffectInstance is constructed from EffectInstance, so without this link
    // it would have no effect data to work from.
    EffectInstance.EffectData = EffectAssetRef;
    // An effect written in place takes the generator's name. A shared one keeps its own, as
    // otherwise each generator that refers to it would rename it and the last one loaded would
    // win.
    if (EffectAssetRef && !EffectAssetRef->IsShared()) EffectAssetRef->SetName(Name());
}

std::vector<CombatEffects::SubGenerateData<KorvexEntityBase>> KorvexCEGeneratorData::SubGeneratorData() const {
    std::vector<CombatEffects::SubGenerateData<KorvexEntityBase>> subs;
    // Keeps the authored order of the sub-generators.
    for (const SubEffect& sub : SubGenerators) subs.push_back(sub.SubGenerateData());
    return subs;
}

void AbilityEffectGeneratorWrapper::Describe(Engine::Type<AbilityEffectGeneratorWrapper>& type) {
    type.Field("Generator", &AbilityEffectGeneratorWrapper::AssetReference, Engine::Required);
    type.Field("GenerateFailConditions", &AbilityEffectGeneratorWrapper::GeneratorFailConditionOverrides);
    type.Field("DistributeFailConditions", &AbilityEffectGeneratorWrapper::DistributorFailConditionOverrides);
}

void PerkEffectGeneratorWrapper::Describe(Engine::Type<PerkEffectGeneratorWrapper>& type) {
    type.Field("Generator", &PerkEffectGeneratorWrapper::AssetReference, Engine::Required);
    type.Field("GenerateCondition", &PerkEffectGeneratorWrapper::GenerateConditionOverride);
    type.Field("GenerateFailConditions", &PerkEffectGeneratorWrapper::GeneratorFailConditionOverrides);
    // The key Replaces fills GeneratorOverride, which starts as None, so an entry replaces no
    // generator's data unless it names one.
    type.Field("Replaces", &PerkEffectGeneratorWrapper::GeneratorOverride);
}

}  // namespace Korvex::Combat
