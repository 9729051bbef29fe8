/*
 * Applies heals, raised maximum health, shield points and outright death to the destination, and
 * previews them on simulated values. Amounts come from AmountFor or from the rounded instance
 * value. The two modifiers that can be stripped store in AppliedValue what really changed, and
 * their strip takes that back. Heals and deaths go on to run effect phases, while the other two
 * run none.
 */
#include "combat/simulation/modifiers/health_modifiers.h"

#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "heroes/character_instance_data.h"

namespace Korvex::Combat {

using Engine::CeilToInt;
using Engine::RoundToInt;

void HealModifier::Describe(Engine::Type<HealModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("ValueType", &HealModifier::ValueType);
    type.Field("InhibitPostHealPhases", &HealModifier::InhibitPostHealPhases);
}

void HealModifier::Apply(const Application& applied) {
    auto* health = applied.Destination.GetCEComponent<KorvexCEHealth>();
    if (!health) return;
    // Worked out before this heal is recorded, so a share of the last heal does not count itself.
    // 15 percent of 90 is 13.5 and heals 14.
    const int heal = CeilToInt(AmountFor(*health, applied));
    health->SetValue(health->Value() + heal);
    health->LastHealerEntity = applied.Source;
    // Records the whole heal, even where SetValue stops at the maximum.
    health->LastActionTotalHealthChanges.push_back(heal);
    health->LogActualChange(applied.Destination);

    // A heal that answers a heal announces nothing, or the two would go on for ever.
    const bool answersHeal =
        Engine::HasAny(applied.Phase, CombatEffectPhase::PostHealed | CombatEffectPhase::PostDidHeal);
    if (!answersHeal && !InhibitPostHealPhases) RunPostModifierPhases(applied);
}

void HealModifier::Preview(const Application& previewed) {
    auto* health = previewed.Destination.GetCEComponent<KorvexCEHealth>();
    if (health) health->SetSimulatedValue(health->SimulatedValue() + CeilToInt(AmountFor(*health, previewed)));
}

float HealModifier::AmountFor(const KorvexCEHealth& health, const Application& applied) const {
    const float share = applied.Instance.Value * 0.01f;
    switch (ValueType) {
        case ModifierValueType::PercentageOfMaxHealth:
            return share * health.MaxValue;
        case ModifierValueType::PercentageOfLastHealAmount:
            return share * health.TotalPositiveHealthChange();
        case ModifierValueType::PercentageOfLastHealSourceAmount: {
            // A source without the component gives a heal of 0 rather than falling back to the raw
            // value.
            const auto* sourceHealth = applied.Source.GetCEComponent<KorvexCEHealth>();
            return sourceHealth ? share * sourceHealth->TotalPositiveHealthChange() : 0;
        }
        case ModifierValueType::PercentageOfLastAttackAmount: {
            const auto* strength = applied.Source.GetCEComponent<KorvexCEStrength>();
            // DamageModifier stores this amount before the shield takes its part, so a shielded
            // blow still counts in full: 25 percent of 50 is 12.5, healed as 13.
            return strength ? share * strength->LastDamageAmount : 0;
        }
        case ModifierValueType::Raw:
            break;
    }
    return applied.Instance.Value;
}

void HealModifier::RunPostModifierPhases(const Application& applied) {
    applied.System().RunPhase(applied.Source, {applied.Destination}, CombatEffectPhase::PostDidHeal);
    applied.System().RunPhase(applied.Destination, CombatEffectPhase::PostHealed);
}

// Changes the hero's own data instead of a battle entity, so nothing is stored in AppliedValue for
// a strip to undo.
void HealthMaxModifier::ApplyConstantModifier(Characters::CharacterInstanceData& hero, float value) const {
    hero.Health += RoundToInt(value);
}

void HealthMaxModifier::Apply(const Application& applied) {
    auto* health = applied.Destination.GetCEComponent<KorvexCEHealth>();
    if (!health) return;
    // The maximum must rise first, because SetValue holds health to it: at 100 of 100, adding 20
    // gives 120 of 120, while the other order would leave the health at 100.
    health->MaxValue += applied.Amount();
    health->SetValue(health->Value() + applied.Amount());
    health->LastActionTotalHealthChanges.push_back(applied.Amount());
    // Kept for the strip, which lowers the maximum by this number.
    applied.Instance.AppliedValue = health->LastChange();
}

void HealthMaxModifier::Preview(const Application& previewed) {
    auto* health = previewed.Destination.GetCEComponent<KorvexCEHealth>();
    if (health) health->SetSimulatedValue(health->SimulatedValue() + previewed.Amount());
}

void HealthMaxModifier::StripModifierInternal(KorvexEntityBase& destination, Instance& instance) {
    auto* health = destination.GetCEComponent<KorvexCEHealth>();
    if (!health) return;
    // Health falls only as far as the new limit demands: with 20 stripped, 120 of 120 becomes 100
    // of 100, but 70 of 120 becomes 70 of 100.
    health->MaxValue -= RoundToInt(instance.AppliedValue);
    // The write applies the new limit. On the dead it would only count as a second death.
    if (health->Value() > 0) health->SetValue(health->Value());
    health->LastActionTotalHealthChanges.push_back(-RoundToInt(instance.Value));
}

void TempHealthModifier::Describe(Engine::Type<TempHealthModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("ValueType", &TempHealthModifier::ValueType);
}

void TempHealthModifier::Apply(const Application& applied) {
    auto* shield = applied.Destination.GetCEComponent<KorvexCEShield>();
    const auto* health = applied.Destination.GetCEComponent<KorvexCEHealth>();
    // Both components are required, even for a Raw amount, which does not read the health.
    if (!shield || !health) return;
    shield->SetValueAndLog(shield->Value() + AmountFor(*health, applied));
    // What the shield really gained, so that the strip subtracts no more than was given.
    applied.Instance.AppliedValue = shield->LastChange();
}

void TempHealthModifier::Preview(const Application& previewed) {
    auto* shield = previewed.Destination.GetCEComponent<KorvexCEShield>();
    const auto* health = previewed.Destination.GetCEComponent<KorvexCEHealth>();
    if (shield && health) shield->SetSimulatedValue(shield->SimulatedValue() + AmountFor(*health, previewed));
}

void TempHealthModifier::StripModifierInternal(KorvexEntityBase& destination, Instance& instance) {
    auto* shield = destination.GetCEComponent<KorvexCEShield>();
    // Damage spends the shield without telling whose points they were, so fewer may be left than
    // were given: 30 given and 12 left would make -18, held at 0.
    if (shield) shield->SetValueAndLog(std::max(RoundToInt(shield->Value() - instance.AppliedValue), 0));
}

// Rounds to the nearest, where HealModifier rounds up: 12 percent of 120 is 14.4, which gives 14
// shield points.
int TempHealthModifier::AmountFor(const KorvexCEHealth& health, const Application& applied) const {
    if (ValueType == ModifierValueType::Raw) return applied.Amount();
    return RoundToInt(applied.Instance.Value * 0.01f * health.MaxValue);
}

// Writes the health directly, so neither KorvexCEShield nor KorvexCEResistDeath is consulted. An
// entity already flagged dead is left alone, so its death phases do not run again from here.
void DeathModifier::Apply(const Application& applied) {
    auto* health = applied.Destination.GetCEComponent<KorvexCEHealth>();
    if (!health || applied.Destination.HasFlag(EntityFlag::Dead)) return;
    // A marker stands in for the amount lost, and the next push adds the matching entry to the
    // list of deaths; the two belong together.
    health->LastActionActualHealthChanges.push_back(KorvexCEHealth::OutrightKill);
    health->LastActionActualHealthDeaths.push_back(true);
    // Comes before the phases, so that the effects they run find the target without health.
    health->SetValue(0);
    // The dead entity is passed as its own killer, so the source is not named; DamageModifier
    // passes the source instead.
    RunDeathPhases(applied, applied.Destination);
}

void DeathModifier::Preview(const Application& previewed) {
    if (auto* health = previewed.Destination.GetCEComponent<KorvexCEHealth>()) health->SetSimulatedValue(0);
}

}  // namespace Korvex::Combat
