// CharacterFactory: giving a battle's entities their stats. It builds with the battle, whose entities it fills in.
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/non_combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "combat/simulation/stats/stat_components.h"
#include "engine/base/numbers.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/scriptable_character_init_data.h"

namespace Korvex::Characters {

using namespace Combat;
using Engine::Ref;
using Engine::Task;

namespace {

/// Gives the entity's component of class `T` its initial value, adding one when asked to.
template <class T>
void SetKorvexCEComponent(KorvexEntityBase& combatant, typename T::ValueType value, bool createMissingComponent) {
    // Without createMissingComponent, a value for a component that the entity lacks is dropped
    // silently. InitialiseNonCombatantAsync relies on this, so that a prop gains no stat it was
    // not built with.
    T* component = combatant.GetCEComponent<T>();
    if (!component && createMissingComponent) component = &combatant.AddNewComponent<T>();
    if (component) component->Initialise(value);
}

// Adds whichever of these components is missing. Health gets its full value here, so this must run
// before ApplyStartingHealth, which takes a share of it.
void SetStats(Combatant& combatant, const CharacterInstanceData& hero) {
    SetKorvexCEComponent<KorvexCEStrength>(combatant, hero.Strength, true);
    SetKorvexCEComponent<KorvexCEDefense>(combatant, hero.Defence, true);
    SetKorvexCEComponent<KorvexCEDexterity>(combatant, hero.Dexterity, true);
    SetKorvexCEComponent<KorvexCEAccuracy>(combatant, hero.Accuracy, true);
    SetKorvexCEComponent<KorvexCEDelay>(combatant, hero.Delay, true);
    SetKorvexCEComponent<KorvexCEMover>(combatant, hero.Movement, true);
    SetKorvexCEComponent<KorvexCEHealth>(combatant, hero.Health, true);
    SetKorvexCEComponent<KorvexCEDodge>(combatant, hero.Dodge, true);
    SetKorvexCEComponent<KorvexCECriticalChanceBonus>(combatant, hero.CriticalChance, true);
}

void ApplyStartingHealth(Combatant& combatant, const CharacterInstanceData& hero) {
    if (hero.StartingHealthPercentage >= 100) return;
    auto& health = combatant.GetOrAddCEComponent<KorvexCEHealth>();
    // At 40 percent, a health of 45 becomes 18. The share is taken from the current value, so a
    // second call without SetStats in between would shrink it again, from 18 to 7.
    health.SetValue(Engine::RoundToInt(hero.StartingHealthPercentage * 0.01 * health.Value()));
}

void SetWeaknesses(Combatant& combatant, const CharacterInstanceData& hero) {
    auto& weaknesses = combatant.GetOrAddCEComponent<KorvexCEWeakness>();
    // Set, not added to: a summon is set up twice, and its weaknesses must not double.
    weaknesses.Weaknesses.clear();
    // The list is already cleared at this point, so a class without an alignment ends up with no
    // weaknesses, not with old ones.
    if (!hero.ClassData->Alignment) return;
    for (const CharacterWeakness& weakness : hero.ClassData->Alignment->Weaknesses.Weaknesses)
        weaknesses.AddWeakness(weakness.DamageType, weakness.Value);
}

}  // namespace

Task<> CharacterFactory::InitialisePlayerCombatant(Ref<Combatant> combatant,
                                                   std::shared_ptr<CharacterInstanceData> instanceData,
                                                   std::vector<std::shared_ptr<SynergyData>> synergies) {
    if (!combatant || !instanceData) co_return;
    // The instance data must be in place first: InitialiseCombatant reads it back from the
    // combatant, not from a parameter.
    combatant->SetCharacterInstanceData(instanceData, synergies);
    co_await combatant->LoadInstanceDependentAsync();
    InitialiseCombatant(*combatant, true);
}

Task<> CharacterFactory::InitialiseCombatantFromScriptableDataAsync(Ref<Combatant> combatant, int level) {
    if (!combatant || !combatant->ScriptableCharacterInitData) co_return;
    // Builds the hero from the authored data at the given level. From there the path is that of a
    // player's combatant, but with no synergies.
    const auto hero = co_await AsyncGenerateInstanceData(combatant->ScriptableCharacterInitData, level);
    // Without a hero the entity keeps its authored values; the factory has said why.
    if (!hero) co_return;
    combatant->SetCharacterInstanceData(hero, {});
    co_await combatant->LoadInstanceDependentAsync();
    InitialiseCombatant(*combatant, true);
}

Task<> CharacterFactory::InitialiseNonCombatantAsync(Ref<NonCombatant> nonCombatant, int level) {
    if (!nonCombatant || !nonCombatant->InitData) co_return;
    const ScriptableEntityInitData& numbers = *nonCombatant->InitData;
    // A defence of -1 means 1 defence and 1 health at any level. Above 0, health is worked out
    // from defence and level. At 0, or at another negative number, both components keep what they
    // have.
    if (numbers.Defence == -1) {
        SetKorvexCEComponent<KorvexCEDefense>(*nonCombatant, 1, false);
        SetKorvexCEComponent<KorvexCEHealth>(*nonCombatant, 1, false);
    } else if (numbers.Defence > 0) {
        SetKorvexCEComponent<KorvexCEDefense>(*nonCombatant, numbers.Defence, false);
        SetKorvexCEComponent<KorvexCEHealth>(*nonCombatant, CalculateHealth(numbers.Defence, level), false);
    }
    // Independent of the defence cases above; a strength of 0 or less leaves the component as it
    // is.
    if (numbers.Strength > 0) SetKorvexCEComponent<KorvexCEStrength>(*nonCombatant, numbers.Strength, false);
}

// With the flag set, this is the full first setup. Without it, the visual and the alignment are
// left alone and only stats, starting health and weaknesses are set again. In both cases starting
// health comes after SetStats, which it depends on.
void CharacterFactory::InitialiseCombatant(Combatant& combatant, bool withAlignmentAndVisual) {
    const CharacterInstanceData& hero = *combatant.CharacterInstanceData;
    if (withAlignmentAndVisual) combatant.VisualAssetReference = hero.VisualAssetReferences.GetRef();
    SetStats(combatant, hero);
    if (withAlignmentAndVisual) {
        // A class without an alignment still gets the component, holding None.
        SetKorvexCEComponent<KorvexCEAlignment>(
            combatant, hero.ClassData->Alignment ? hero.ClassData->Alignment->Alignment : CharacterAlignment::None,
            true);
        SetWeaknesses(combatant, hero);
        ApplyStartingHealth(combatant, hero);
    } else {
        ApplyStartingHealth(combatant, hero);
        SetWeaknesses(combatant, hero);
    }
}

// Sets the stats again from the instance data that the combatant already holds, so it loads
// nothing and has nothing to await. A combatant that was never given such data is left unchanged.
void CharacterFactory::ReinitialiseCombatant(Combatant& combatant) {
    if (!combatant.CharacterInstanceData) return;
    InitialiseCombatant(combatant, false);
}

}  // namespace Korvex::Characters
