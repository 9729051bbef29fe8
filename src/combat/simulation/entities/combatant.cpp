/*
 * Prepares a combatant for a fight and releases it afterwards. Binding a hero only writes asset
 * references, ability entries and perk entries into the generators; the later load stage turns
 * them into effects, and the picker and range lists are then read from those effects. Binding
 * therefore has to come between the two load stages. A weapon, faction or synergy perk can replace
 * a generator's references or extend its sub-effects, so the order in which perks are added
 * decides the result. A reset switches spent ability effects back on and lets the character
 * factory refresh the values.
 */
#include "combat/simulation/entities/combatant.h"

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/selectors/distributor_targets.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "core/core_manager.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/scriptable_character_init_data.h"

namespace Korvex::Combat {

using Engine::Task;

namespace {

/// An action is aimed by the first effect of its generator.
Combatant::Pickers PickersOf(const KorvexCEGenerator* generator) {
    Combatant::Pickers pickers;
    if (!generator || !generator->FirstEffect()) return pickers;
    for (const auto& picker : generator->FirstEffect()->DistributorPickingData) {
        // A picker of another kind casts to null but still takes a place in the list, so whoever
        // walks the list has to test each entry.
        pickers.push_back(std::dynamic_pointer_cast<KorvexDistributorTargetDataBase>(picker));
    }
    return pickers;
}

// Reads one field from each grid-range picker, in picker order, and skips null and other kinds.
// Two calls on the same list with different fields therefore give lists that match index by index.
template <class Value, class Owner>
std::vector<Value> OfRangePickers(const Combatant::Pickers& pickers, Value Owner::* field) {
    std::vector<Value> values;
    for (const auto& picker : pickers) {
        if (const auto* ranged = dynamic_cast<DistributorTargets_GridRangeBased*>(picker.get()))
            values.push_back(ranged->*field);
    }
    return values;
}

// Gives null for `None` and for a link that is empty. `AddPerkData` then skips that entry.
KorvexCEGenerator* GeneratorOf(const Combatant& combatant, GeneratorType type) {
    switch (type) {
        case GeneratorType::Perk:
            return combatant.PerkGenerator.Get();
        case GeneratorType::Attack:
            return combatant.AttackGenerator.Get();
        case GeneratorType::Ability:
            return combatant.AbilityGenerator.Get();
        case GeneratorType::TurnEnd:
            return combatant.TurnEndGenerator.Get();
        case GeneratorType::None:
            break;
    }
    return nullptr;
}

}  // namespace

void Combatant::Describe(Engine::Type<Combatant>& type) {
    type.Extends<KorvexEntityBase>();
    type.Field("ScriptableInitDataRef", &Combatant::ScriptableInitDataRef);
    type.Field("AttackGenerator", &Combatant::AttackGenerator);
    type.Field("AbilityGenerator", &Combatant::AbilityGenerator);
    type.Field("PerkGenerator", &Combatant::PerkGenerator);
    type.Field("TurnEndGenerator", &Combatant::TurnEndGenerator);
    type.Field("InteractGenerator", &Combatant::InteractGenerator);
    type.Field("ForcedToMoveGenerator", &Combatant::ForcedToMoveGenerator);
    type.Field("EncounterGenerator", &Combatant::EncounterGenerator);
}

/// In the order in which they load, and so in which their effects fire. A proxy has none of them.
std::array<KorvexCEGenerator*, 7> Combatant::Generators() const {
    return {AttackGenerator.Get(),   TurnEndGenerator.Get(), AbilityGenerator.Get(),  ForcedToMoveGenerator.Get(),
            InteractGenerator.Get(), PerkGenerator.Get(),    EncounterGenerator.Get()};
}

Task<> Combatant::LoadAsync() {
    if (ScriptableInitDataRef.IsValid()) ScriptableCharacterInitData = co_await ScriptableInitDataRef.LoadAssetAsync();
    co_await KorvexEntityBase::LoadAsync();

    // These lookups have to follow the base load, which is what registers the effect components.
    KorvexCEMover = GetCEComponent<Combat::KorvexCEMover>();
    KorvexCEHealth = GetCEComponent<Combat::KorvexCEHealth>();
    KorvexCEShield = GetCEComponent<Combat::KorvexCEShield>();
    AllyFilter = GridUtilities::UpdateOpponentAllyFilter(AllyFilter, *this);
    OpponentFilter = GridUtilities::UpdateOpponentAllyFilter(OpponentFilter, *this);
}

// Needs a record with its `ClassData`, since both are dereferenced untested. It must run before
// `LoadInstanceDependentAsync`, which loads the references added here.
void Combatant::SetCharacterInstanceData(std::shared_ptr<Characters::CharacterInstanceData> instanceData,
                                         const std::vector<std::shared_ptr<Characters::SynergyData>>& synergies) {
    CharacterInstanceData = std::move(instanceData);
    const Characters::CharacterInstanceData& hero = *CharacterInstanceData;
    if (hero.BasicAttackGeneratorDataRef)
        AttackGenerator->GeneratorAssetRefs.push_back(hero.BasicAttackGeneratorDataRef);
    if (hero.TurnEndGeneratorDataRef) TurnEndGenerator->GeneratorAssetRefs.push_back(hero.TurnEndGeneratorDataRef);
    if (hero.AbilityData) AddAbilityData();

    // Perks come after the basic attack and turn end references, because an override in a perk
    // replaces them. Among perks the last override of a generator wins: if the weapon and the
    // faction both override the attack, the faction's stays.
    AddPerkData(hero.PerkData, hero.PerkLevel);
    AddPerkData(hero.ClassData->WeaponData, hero.WeaponLevel);
    AddPerkData(hero.ClassData->ArmourData, hero.ArmourLevel);
    // Faction and synergy perks have no level of their own here, so they use their first tier.
    if (hero.FactionData) AddPerkData(hero.FactionData->BasePerk, 0);
    for (const auto& synergy : synergies) AddPerkData(synergy->SynergyPerk, 0);

    // Both flags are set because entering the fight clears the first, and a reset restores it from
    // the second.
    StartOutOfCombat = InitiallyOutOfCombat = hero.StartOutOfCombat;
}

void Combatant::AddAbilityData() {
    const Characters::CharacterAbilityData& ability = *CharacterInstanceData->AbilityData;
    // Saved levels are brought within the tiers when the hero is made; a table without tiers gives nothing.
    if (ability.Tiers.empty()) return;
    // With three tiers, level 5 gives index 2 and level -1 gives index 0. The test for an empty
    // table has to come first, or the upper bound would be -1, below the lower one, which
    // `std::clamp` does not allow.
    const Characters::CharacterAbilityTierData& tier = ability.Tiers[static_cast<size_t>(
        std::clamp(CharacterInstanceData->AbilityLevel, 0, int(ability.Tiers.size()) - 1))];
    AbilityAICategory = ability.AICategory;
    AbilityGenerator->AbilityUsePerPhase = tier.Uses;
    AbilityGenerator->NotificationCondition = {tier.UseRefreshPhases, CombatEffectCriteria::None};
    for (const AbilityEffectGeneratorWrapper& entry : tier.AbilityEffectGeneratorWrappers)
        AbilityGenerator->AddAbility(entry);
}

void Combatant::AddPerkData(const std::shared_ptr<Characters::CharacterPerkData>& perkData, int tier) {
    if (!perkData) return;
    // Listed before the tiers are looked at, so a perk without tiers is still in the list although
    // it adds no effects.
    if (perkData->IncludeInCombatInspect) CombatInspectPerks.push_back(perkData);

    if (perkData->Tiers.empty()) return;
    const Characters::CharacterPerkTierData& effects =
        perkData->Tiers[static_cast<size_t>(std::clamp(tier, 0, int(perkData->Tiers.size()) - 1))];
    for (const PerkEffectGeneratorWrapper& entry : effects.PerkEffectGeneratorWrappers) {
        // An entry with no override counts as a perk of its own and is added beside the others.
        // Only the remaining types replace something.
        if (entry.GeneratorOverride == GeneratorType::None || entry.GeneratorOverride == GeneratorType::Perk) {
            PerkGenerator->AddPerk(entry);
        } else if (KorvexCEGenerator* replaced = GeneratorOf(*this, entry.GeneratorOverride)) {
            // The whole list gives way to this one reference, including what the hero's record or
            // an earlier perk put there.
            replaced->GeneratorAssetRefs = {entry.AssetReference};
        }
    }
    // Sub-effects add up across perks instead of replacing each other, and an override leaves
    // those already added in place.
    for (const auto& subEffect : effects.SubEffects) {
        if (KorvexCEGenerator* extended = GeneratorOf(*this, subEffect.GeneratorToAddSubEffectTo)) {
            extended->AdditionalSubGeneratorData.push_back(subEffect);
        }
    }
}

Task<> Combatant::LoadInstanceDependentAsync() {
    std::vector<Task<>> generators;
    for (KorvexCEGenerator* generator : Generators()) {
        if (generator) generators.push_back(generator->LoadAsync());
    }
    co_await Engine::WhenAll(std::move(generators));
    // The three caches read the first effect of each generator, so they wait until all generators
    // have loaded.
    CacheAttackPickingRangeData();
    CacheAbilityPickingRangeData();
    CacheInteractPickingRangeData();

    // The task is kept and awaited last, so this method finishes only when both the behaviour and
    // the pictures are there.
    const Task<> pictures = LoadPicturesAsync();
    co_await LoadBehaviourAsync();
    co_await pictures;
}

void Combatant::CacheAttackPickingRangeData() {
    AttackPicking = PickersOf(AttackGenerator.Get());
    AttackRangeData = OfRangePickers(AttackPicking, &DistributorTargets_GridRangeBased::Range);
    // Must come from the same picker list as `AttackRangeData`, since `AddAttackableCells` uses
    // one index for both.
    AttackBlockedBy = OfRangePickers(AttackPicking, &DistributorTargets_GridRangeBased::BlockedBy);
}

void Combatant::CacheAbilityPickingRangeData() {
    AbilityPicking = PickersOf(AbilityGenerator.Get());
    AbilityRangeData = OfRangePickers(AbilityPicking, &DistributorTargets_GridRangeBased::Range);
}

void Combatant::CacheInteractPickingRangeData() {
    InteractPicking = PickersOf(InteractGenerator.Get());
    InteractPickingRangeData = OfRangePickers(InteractPicking, &DistributorTargets_GridRangeBased::Range);
}

Task<> Combatant::LoadPicturesAsync() {
    const auto thumbnail = CharacterInstanceData->AsyncGetThumb();
    const auto portrait = CharacterInstanceData->AsyncGetPortrait();
    Thumbnail = co_await thumbnail;
    BattleImage = co_await portrait;
}

Task<> Combatant::LoadBehaviourAsync() {
    // Starts from the template's own behaviour. If the hero's scriptable data names another and
    // the combatant's record names none, the hero's is used; a missing record or an invalid
    // override changes nothing.
    std::string address = BehaviourRef.Address();
    // The combatant's own record comes last, and so wins.
    for (const auto& record : {CharacterInstanceData->ScriptableData, ScriptableCharacterInitData}) {
        if (record && record->BehaviourOverride.IsValid()) address = record->BehaviourOverride.Address();
    }
    if (address != BehaviourRef.Address()) BehaviourRef = AssetReferenceBehaviour(address);

    if (BehaviourRef.IsValid()) {
        // The loaded asset can serve several combatants, while a behaviour is initialised for one
        // entity and reset with it, so each works on a clone.
        if (const auto authored = co_await BehaviourRef.LoadAssetAsync()) Behaviour = Engine::Clone(*authored);
    }
    if (Behaviour) co_await Behaviour->InitialiseAsync(this);
}

void Combatant::EnterSimilation() {
    // Only an enemy shows its visual here. Children enter through their own override and so decide
    // for themselves.
    EnterWithChildren(HasCategory(GridEntityCategory::Enemy));
}

void Combatant::ReinitialiseValues() {
    if (AbilityGenerator) {
        // Such effects switch themselves off once used, and that state outlives the fight. Without
        // this a replay would start with the ability already spent.
        for (const auto& wrapper : AbilityGenerator->EffectInstanceWrappers) {
            if (wrapper->DisableAfterGenerate || wrapper->DisableAfterSuccesfulDistribute) wrapper->Disabled = false;
        }
    }
    // Without a factory the components simply keep the initial values that the reset has just
    // given them.
    if (auto* factory = Studio::Core::CoreManager::Get<Characters::CharacterFactory>())
        factory->ReinitialiseCombatant(*this);
}

void Combatant::Unload() {
    KorvexEntityBase::Unload();
    ScriptableInitDataRef.ReleaseAsset();
    for (KorvexCEGenerator* generator : Generators()) {
        if (generator) generator->Unload();
    }
    // Binding appends to this list, so old entries would otherwise remain beside the new ones.
    CombatInspectPerks.clear();
}

}  // namespace Korvex::Combat
