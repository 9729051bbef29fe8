/*
 * Changes an entity's stats in battle and takes the changes back on a strip. The additive types
 * share one path: find the component, add the amount, and record in the instance how far the value
 * moved, which the strip later subtracts. Previews go the same way but write only the simulated
 * value. Immunities, weaknesses and damage bonuses are entries in a component instead, and the
 * strip removes them by the same key. ApplyConstantModifier lies outside this cycle: it edits a
 * hero's record and leaves nothing to strip.
 */
#include "combat/simulation/modifiers/stat_modifiers.h"

#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "core/core_extensions.h"
#include "heroes/character_instance_data.h"

namespace Korvex::Combat {

using Characters::CharacterInstanceData;
using Engine::RoundToInt;
using Studio::Core::CoreExtensions::GetFlaggedValues;

template <class Stat>
void AdditiveStatModifier<Stat>::Apply(const Application& applied) {
    Stat* stat = StatToChange(applied.Destination);
    if (!stat) return;
    stat->SetValue(stat->Value() + AmountFor(*stat, applied));
    // The change is recorded and not the amount, since the two differ when a stat limits its
    // value. At 95 with a limit of 100, adding 10 records 5, and the strip goes back to 95 instead
    // of 85.
    applied.Instance.AppliedValue = stat->LastChange();
}

// Builds on the simulated value, so previews of several modifiers add up without touching the real
// one.
template <class Stat>
void AdditiveStatModifier<Stat>::Preview(const Application& previewed) {
    Stat* stat = StatToChange(previewed.Destination);
    if (stat) stat->SetSimulatedValue(stat->SimulatedValue() + AmountFor(*stat, previewed));
}

// Looks the component up directly, because StatToChange may add a missing one, and there would be
// nothing to take back from it.
template <class Stat>
void AdditiveStatModifier<Stat>::StripModifierInternal(KorvexEntityBase& destination, Instance& instance) {
    Stat* stat = destination.GetCEComponent<Stat>();
    if (stat) stat->SetValue(stat->Value() - RoundToInt(instance.AppliedValue));
}

// Never null in this version, since a missing component is added. The callers test for null
// because an override may return it.
template <class Stat>
Stat* AdditiveStatModifier<Stat>::StatToChange(KorvexEntityBase& destination) const {
    return &destination.GetOrAddCEComponent<Stat>();
}

template <class Stat>
void MaximumStatModifier<Stat>::Describe(Engine::Type<MaximumStatModifier>& type) {
    // The template keyword is required because the type depends on Stat. Without it, the angle
    // bracket would be read as a less-than sign.
    type.template Extends<KorvexModifierBaseData>();
    type.Field("PercentageValue", &MaximumStatModifier::PercentageValue);
}

// Null for an entity without the stat, which turns Apply and Preview into no-ops.
template <class Stat>
Stat* MaximumStatModifier<Stat>::StatToChange(KorvexEntityBase& destination) const {
    return destination.GetCEComponent<Stat>();
}

// With PercentageValue set, 20 on a stat of 50 gives 10. A second application starts from 60 and
// gives 12. Each instance records its own share, so stripping both returns to 50. The percentage
// is of the real value, in a preview too.
template <class Stat>
int MaximumStatModifier<Stat>::AmountFor(const Stat& stat, const KorvexModifierBaseData::Application& applied) const {
    return PercentageValue ? RoundToInt(applied.Instance.Value * 0.01f * stat.Value()) : applied.Amount();
}

// The templates' members are defined here and not in the header, so other source files can link
// only against the stats instantiated in this list. A modifier for a new stat needs its own line.
template class AdditiveStatModifier<KorvexCEAccuracyBonus>;
template class AdditiveStatModifier<KorvexCEArmourPiercing>;
template class AdditiveStatModifier<KorvexCECritDamageBonus>;
template class AdditiveStatModifier<KorvexCECriticalChanceBonus>;
template class AdditiveStatModifier<KorvexCEDefense>;
template class AdditiveStatModifier<KorvexCEDexterity>;
template class AdditiveStatModifier<KorvexCEDodge>;
template class AdditiveStatModifier<KorvexCEResistDeath>;
template class AdditiveStatModifier<KorvexCEStrength>;
template class AdditiveStatModifier<KorvexCESummonDefenseBonus>;
template class AdditiveStatModifier<KorvexCESummonDexterityBonus>;
template class AdditiveStatModifier<KorvexCESummonStrengthBonus>;
template class MaximumStatModifier<KorvexCEDefense>;
template class MaximumStatModifier<KorvexCEDexterity>;
template class MaximumStatModifier<KorvexCEStrength>;

// Each call adds to the record again, so two calls with 5 raise it by 10. The value is rounded
// before it is added, here and in the overrides that follow.
void AccuracyBonusModifier::ApplyConstantModifier(CharacterInstanceData& hero, float value) const {
    hero.Accuracy += RoundToInt(value);
}

void CriticalChanceModifier::ApplyConstantModifier(CharacterInstanceData& hero, float value) const {
    hero.CriticalChance += RoundToInt(value);
}

void DodgeChanceModifier::ApplyConstantModifier(CharacterInstanceData& hero, float value) const {
    hero.Dodge += RoundToInt(value);
}

// The value counts as points even if PercentageValue is set, as it does for dexterity and strength
// below.
void DefenseMaxModifier::ApplyConstantModifier(CharacterInstanceData& hero, float value) const {
    hero.Defence += RoundToInt(value);
}

void DexterityMaxModifier::ApplyConstantModifier(CharacterInstanceData& hero, float value) const {
    hero.Dexterity += RoundToInt(value);
}

void StrengthMaxModifier::ApplyConstantModifier(CharacterInstanceData& hero, float value) const {
    hero.Strength += RoundToInt(value);
}

void MovementModifier::ApplyConstantModifier(CharacterInstanceData& hero, float value) const {
    hero.Movement += RoundToInt(value);
}

void ResistDeathModifier::Describe(Engine::Type<ResistDeathModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("ResistDeathMechanism", &ResistDeathModifier::ResistDeathMechanism);
}

// The component is added if missing, so the pointer needs no test. It holds a single mechanism,
// which the latest application decides, while the amounts add up.
void ResistDeathModifier::Apply(const Application& applied) {
    StatToChange(applied.Destination)->ResistMechanism = ResistDeathMechanism;
    AdditiveStatModifier::Apply(applied);
}

// Replaces the strength but records the difference, so changes made in between survive the strip.
// With 30 from the source over 5, the record is 25. If another modifier then adds 10, the strip
// turns 40 into 15, which is the old 5 and those 10.
void StrengthModifier::Apply(const Application& applied) {
    const auto* from = applied.Source.GetCEComponent<KorvexCEStrength>();
    auto* to = applied.Destination.GetCEComponent<KorvexCEStrength>();
    if (!from || !to) return;
    to->SetValue(from->Value());
    applied.Instance.AppliedValue = to->LastChange();
}

void StrengthModifier::Preview(const Application& previewed) {
    const auto* from = previewed.Source.GetCEComponent<KorvexCEStrength>();
    auto* to = previewed.Destination.GetCEComponent<KorvexCEStrength>();
    // The source's real strength is used, as in Apply, so a strength that is only previewed on the
    // source does not carry over.
    if (from && to) to->SetSimulatedValue(from->Value());
}

void StrengthModifier::StripModifierInternal(KorvexEntityBase& destination, Instance& instance) {
    auto* strength = destination.GetCEComponent<KorvexCEStrength>();
    if (strength) strength->SetValue(strength->Value() - RoundToInt(instance.AppliedValue));
}

void MovementModifier::Apply(const Application& applied) {
    auto* mover = applied.Destination.GetCEComponent<KorvexCEMover>();
    // An entity that cannot move is not given a mover.
    if (!mover) return;
    mover->SetValue(mover->Value() + applied.Amount());
    applied.Instance.AppliedValue = applied.Instance.Value;
}

void MovementModifier::StripModifierInternal(KorvexEntityBase& destination, Instance& instance) {
    auto* mover = destination.GetCEComponent<KorvexCEMover>();
    if (mover) mover->SetValue(mover->Value() - RoundToInt(instance.AppliedValue));
}

// A value of 25 turns a delay of 80 into 60. Applied again it gives 45 and not 40, because each
// percentage is of what remains.
void DelayModifier::Apply(const Application& applied) {
    auto* delay = applied.Destination.GetCEComponent<KorvexCEDelay>();
    if (delay) delay->SetValue(delay->Value() * (1.0f - applied.Instance.Value * 0.01f));
}

void DelayModifier::Preview(const Application& previewed) {
    auto* delay = previewed.Destination.GetCEComponent<KorvexCEDelay>();
    if (delay) delay->SetSimulatedValue(delay->SimulatedValue() * (1.0f - previewed.Instance.Value * 0.01f));
}

// No applied value is recorded for a delay, so the strip goes back to the initial value, which
// drops other changes to the delay as well. The instance ends with it.
void DelayModifier::StripModifierInternal(KorvexEntityBase& destination, Instance& instance) {
    if (auto* delay = destination.GetCEComponent<KorvexCEDelay>()) delay->ResetToInitialValue();
    instance.SetLifetime(0);
}

void StatusImmunityModifier::Describe(Engine::Type<StatusImmunityModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("StatusImmunity", &StatusImmunityModifier::StatusImmunity, Engine::Required);
}

// The component is added on demand here, while the strip leaves an entity without one alone.
void StatusImmunityModifier::Apply(const Application& applied) {
    applied.Destination.GetOrAddCEComponent<KorvexCEStatusImmunity>().AddImmunity(StatusImmunity);
}

void StatusImmunityModifier::StripModifierInternal(KorvexEntityBase& destination, Instance&) {
    if (auto* immunity = destination.GetCEComponent<KorvexCEStatusImmunity>()) immunity->RemoveImmunity(StatusImmunity);
}

void WeaknessModifier::Describe(Engine::Type<WeaknessModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("DamageType", &WeaknessModifier::DamageType, Engine::Required);
}

// Each type in the flags gets the full value, not a share of it: two types at 0.5 make two
// weaknesses of 0.5.
void WeaknessModifier::Apply(const Application& applied) {
    auto& weakness = applied.Destination.GetOrAddCEComponent<KorvexCEWeakness>();
    for (const auto type : GetFlaggedValues(DamageType)) weakness.AddWeakness(type, applied.Instance.Value);
}

void WeaknessModifier::StripModifierInternal(KorvexEntityBase& destination, Instance& instance) {
    auto& weakness = destination.GetOrAddCEComponent<KorvexCEWeakness>();
    // The value is passed again to name the weakness to remove, so it has to be the same as when
    // it was applied.
    for (const auto type : GetFlaggedValues(DamageType)) weakness.RemoveWeakness(type, instance.Value);
}

void DamageBonusModifier::Describe(Engine::Type<DamageBonusModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("EntityFlags", &DamageBonusModifier::EntityFlags, Engine::Required);
    type.Field("Value", &DamageBonusModifier::Value, Engine::Required);
}

// Flags and Value belong to the modifier and are shared by all its instances. Changing them while
// it is applied would make the strip remove other bonuses than were added.
void DamageBonusModifier::Apply(const Application& applied) {
    auto& bonuses = applied.Destination.GetOrAddCEComponent<KorvexCEDamageBonuses>();
    for (const EntityFlag flag : GetFlaggedValues(EntityFlags)) bonuses.AddDamageBonus(flag, Value);
}

void DamageBonusModifier::StripModifierInternal(KorvexEntityBase& destination, Instance&) {
    auto& bonuses = destination.GetOrAddCEComponent<KorvexCEDamageBonuses>();
    for (const EntityFlag flag : GetFlaggedValues(EntityFlags)) bonuses.RemoveDamageBonus(flag, Value);
}

}  // namespace Korvex::Combat
