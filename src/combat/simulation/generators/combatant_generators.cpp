/*
 * Sets up the effects of a combatant's attack, ability and perk generators. The data goes into
 * GeneratorAssetRefs before loading, and LoadEffectInstanceWrapperDataInternal is where the
 * wrappers are adjusted: the attack tells its effects apart by slot, while abilities and perks
 * look up the entry that was added along with the data. Later calls switch the attack's extra
 * effects on and off through the wrappers' Disabled flag, and the ability keeps its count of uses
 * through PhaseNotify and OnGenerateEnd.
 */
#include "combat/simulation/generators/combatant_generators.h"

#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/selectors/distributor_targets.h"
#include "combat/simulation/stats/stat_components.h"

namespace Korvex::Combat {
namespace {

/// The entry that a data came from. A perk may have replaced the generator's data, so the place alone does not tell.
template <class Entry>
const Entry* EntryOf(const std::vector<Entry>& entries, const std::vector<AssetReferenceGenerator>& data,
                     size_t index) {
    // With data A, C and entries for A, B, index 0 gives the entry for A and index 1 gives null,
    // so the overrides meant for B do not land on C. An index past the entries gives null as well.
    return index < entries.size() && entries[index].AssetReference == data[index] ? &entries[index] : nullptr;
}

}  // namespace

void AttackGenerator::Describe(Engine::Type<AttackGenerator>& type) {
    type.Extends<KorvexCEGenerator>();
    type.Field("CriticalAttackVisualCommandSet", &AttackGenerator::CriticalAttackVisualCommandSet);
    type.Field("CounterAttackTargets", &AttackGenerator::CounterAttackTargetDataAssetRef);
    type.Field("OverwatchTargets", &AttackGenerator::OverwatchTargetDataAssetRef);
}

Engine::Task<> AttackGenerator::LoadAsync() {
    if (GeneratorAssetRefs.empty()) co_return;
    if (!CounterAttackTargetDataAssetRef) {
        const auto attacker = std::make_shared<DistributorTargets_LastAttackedBy>();
        attacker->ExcludeOutOfRange = true;
        CounterAttackTargetDataAssetRef = attacker;
    }
    if (!OverwatchTargetDataAssetRef) {
        OverwatchTargetDataAssetRef = std::make_shared<DistributorTargets_InStationaryAttackRange>();
    }
    // One data A becomes A, A, A, one for each Slot. The explicit copy is needed, because this
    // form of insert must not be given a reference into the vector itself.
    GeneratorAssetRefs.insert(GeneratorAssetRefs.end(), 2, AssetReferenceGenerator(GeneratorAssetRefs.front()));

    co_await KorvexCEGenerator::LoadAsync();
    co_await CounterAttackTargetDataAssetRef->LoadAsync();
    co_await OverwatchTargetDataAssetRef->LoadAsync();
    if (!CriticalAttackVisualCommandSet) co_return;
    // A copy of its own, so Initialise does not work on the authored set.
    CriticalAttackVisualCommandSet = Engine::Clone(*CriticalAttackVisualCommandSet);
    CriticalAttackVisualCommandSet->Initialise();
    co_await CriticalAttackVisualCommandSet->PreloadAddressableAssets();
}

void AttackGenerator::LoadEffectInstanceWrapperDataInternal(Wrapper& wrapper, int) {
    if (wrapper.Index == CounterAttack) {
        for (CombatEffectCondition& condition : wrapper.GenerationConditions) {
            if (!condition.Meets(CombatEffectPhase::Attack)) continue;
            // Swaps the Attack bit for PostAttacked and keeps the condition's other phases, so the
            // counter waits until after a blow.
            condition.Phase = (condition.Phase & ~CombatEffectPhase::Attack) | CombatEffectPhase::PostAttacked;
        }
        wrapper.Disabled = true;
        wrapper.Instance->PickedEntityOverrideTargetData = CounterAttackTargetDataAssetRef;
    } else if (wrapper.Index == Overwatch) {
        wrapper.GenerationConditions = {{.Phase = CombatEffectPhase::TileEnter}};
        wrapper.Disabled = wrapper.DisableAfterSuccesfulDistribute = true;
        wrapper.Instance->PickedEntityOverrideTargetData = OverwatchTargetDataAssetRef;
    }
}

void AttackGenerator::Unload() {
    // Goes before the base's Unload, since the selectors are reached through the wrappers.
    for (const std::shared_ptr<Wrapper>& wrapper : EffectInstanceWrappers) {
        if (const auto& selector = wrapper->Instance->PickedEntityOverrideTargetData) selector->Unload();
    }
    KorvexCEGenerator::Unload();
}

void AttackGenerator::EnableCounterAttack(Wrapper::FailCondition generateChance) {
    if (EffectInstanceWrappers.size() <= CounterAttack) return;
    EffectInstanceWrappers[CounterAttack]->AddGenerateFailCondition(std::move(generateChance));
    SetDisabled(CounterAttack, false);
}

bool AttackGenerator::IsOnWatch() const {
    return EffectInstanceWrappers.size() > Overwatch && !EffectInstanceWrappers[Overwatch]->Disabled;
}

void AttackGenerator::SetDisabled(Slot slot, bool disabled) {
    if (slot < EffectInstanceWrappers.size()) EffectInstanceWrappers[slot]->Disabled = disabled;
}

CEVisualCommandSet* AttackGenerator::GetVisualCommandSet(const Wrapper& wrapper, const Wrapper* parent) const {
    CEVisualCommandSet* own = KorvexCEGenerator::GetVisualCommandSet(wrapper, parent);
    const auto* strength = OwningEntity->GetCEComponent<KorvexCEStrength>();
    const bool critical =
        strength && Engine::HasAll(strength->LastDamageFlags, HealthChangeFlag::attack | HealthChangeFlag::critical);
    // The critical set needs an own set to replace: a null one stays null. An effect with a parent
    // keeps its own set even when the last damage was a critical attack.
    return own && !parent && critical && CriticalAttackVisualCommandSet ? CriticalAttackVisualCommandSet.get() : own;
}

void AbilityGenerator::AddAbility(const AbilityEffectGeneratorWrapper& entry) {
    // Both lists grow together, so that EntryOf can find the entry again by the index of its data.
    AbilityEffectGeneratorWrappers.push_back(entry);
    GeneratorAssetRefs.push_back(entry.AssetReference);
}

Engine::Task<> AbilityGenerator::LoadAsync() {
    CurrentAbilityUseCount = MostUses();
    return KorvexCEGenerator::LoadAsync();
}

void AbilityGenerator::PhaseNotify(CombatEffectPhase) {
    const int before = CurrentAbilityUseCount;
    const bool unlimited = MostUses() == UnlimitedUses;
    // Capped before the one is added: with a limit of 3, a count of 1 gives min(2, 1) + 1 = 2 and
    // a change of 1, while 3 gives min(2, 3) + 1 = 3 and a change of 0. Without a limit the count
    // is put back to UnlimitedUses, since OnGenerateEnd lowers it there too.
    CurrentAbilityUseCount = unlimited ? UnlimitedUses : std::min(AbilityUsePerPhase - 1, before) + 1;
    AbilityPointChange = unlimited ? 0 : CurrentAbilityUseCount - before;
}

void AbilityGenerator::LoadEffectInstanceWrapperDataInternal(Wrapper& wrapper, int dataIndex) {
    const auto* entry = EntryOf(AbilityEffectGeneratorWrappers, GeneratorAssetRefs, dataIndex);
    if (!entry) return;
    for (const auto& condition : entry->GeneratorFailConditionOverrides) wrapper.AddGenerateFailCondition(condition);
    for (const auto& condition : entry->DistributorFailConditionOverrides)
        wrapper.AddDistributeFailCondition(condition);
}

/// Every top-level effect costs a use, also one that reached nobody.
void AbilityGenerator::OnGenerateEnd(Report& report, Wrapper& wrapper, bool distributed, Wrapper* parent) {
    KorvexCEGenerator::OnGenerateEnd(report, wrapper, distributed, parent);
    if (!parent) --CurrentAbilityUseCount;
}

void PerkGenerator::AddPerk(const PerkEffectGeneratorWrapper& entry) {
    PerkEffectGeneratorWrappers.push_back(entry);
    GeneratorAssetRefs.push_back(entry.AssetReference);
}

void PerkGenerator::LoadEffectInstanceWrapperDataInternal(Wrapper& wrapper, int dataIndex) {
    const auto* entry = EntryOf(PerkEffectGeneratorWrappers, GeneratorAssetRefs, dataIndex);
    if (!entry) return;
    // None means that no override was given, and the wrapper keeps its conditions. Otherwise the
    // one condition replaces the whole list, while the fail conditions below are added one by one.
    if (entry->GenerateConditionOverride.Phase != CombatEffectPhase::None) {
        wrapper.GenerationConditions = {entry->GenerateConditionOverride};
    }
    for (const auto& condition : entry->GeneratorFailConditionOverrides) wrapper.AddGenerateFailCondition(condition);
}

}  // namespace Korvex::Combat
