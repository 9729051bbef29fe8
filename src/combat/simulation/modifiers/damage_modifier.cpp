/*
 * Works out what a hit is worth, takes it from the shield and then the health, and records the
 * outcome on both sides. Apply goes from Attack to Total, then through the shield and, for a
 * lethal blow, ResistDeath, and ends with the flags and the follow-up phases. Preview uses the
 * same arithmetic but writes simulated values and runs no phases. The steps share member fields:
 * Attack must run before Total, and both before GenerateHealthChangeFlags, because the later ones
 * read what the earlier ones left.
 */
#include "combat/simulation/modifiers/damage_modifier.h"

#include "combat/simulation/combat_globals.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "core/core_extensions.h"

namespace Korvex::Combat {
namespace {

using Studio::Core::CoreExtensions::GetFlaggedValues;

// Bonuses add up rather than multiply: 0.25 against one flag and 0.5 against another make 1.75.
// Without the component the factor is a neutral 1.
float DamageBonus(KorvexEntityBase& source, const KorvexEntityBase& destination) {
    const auto* bonuses = source.GetCEComponent<KorvexCEDamageBonuses>();
    if (!bonuses) return 1;
    float bonus = 1;
    for (const EntityFlag flag : GetFlaggedValues(destination.EntityFlags)) {
        if (flag != EntityFlag{}) bonus += bonuses->GetDamageBonus(flag);
    }
    // Held at 0, so that two negative factors can never multiply into a positive attack. A factor
    // of 0 makes Apply report the target immune.
    return std::max(0.0f, bonus);
}

// A source without an alignment gives None, which adds no weakness in WeaknessMultiplierFor.
DamageType DamageTypeOf(CharacterAlignment alignment) {
    switch (alignment) {
        case CharacterAlignment::Chaos:
            return DamageType::Chaos;
        case CharacterAlignment::Order:
            return DamageType::Order;
        case CharacterAlignment::Might:
            return DamageType::Might;
        case CharacterAlignment::None:
            break;
    }
    return DamageType::None;
}

/// Takes from `damage` what the shield absorbs, and gives what is left of the shield.
int Absorb(int shield, int& damage) {
    // A shield of 30 against 50 absorbs 30, leaving damage at 20 and returning 0; against 10 it
    // returns 20 and leaves damage at 0.
    const int absorbed = std::min(shield, damage);
    damage -= absorbed;
    return shield - absorbed;
}

}  // namespace

void DamageModifier::Describe(Engine::Type<DamageModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("DamageType", &DamageModifier::DamageType);
    type.Field("ValueType", &DamageModifier::ValueType);
    type.Field("AllowCriticals", &DamageModifier::AllowCriticals);
    type.Field("BonusCritChance", &DamageModifier::BonusCritChance);
    type.Field("BypassDefense", &DamageModifier::BypassDefense);
}

void DamageModifier::Apply(const Application& hit) {
    KorvexCEHealth* health = TargetHealth(hit);
    // An earlier modifier of the same delivery may have killed the target, and nobody dies twice.
    if (!health || health->OwningEntity->HasFlag(EntityFlag::Dead)) return;

    // A zero base, or a factor of 0 from the bonuses or the weakness, ends the hit as immune
    // before shield or health is touched.
    const float attack = Attack(*health, hit);
    if (attack <= 0) return SetDamageAvoidedResult(*health, hit, HealthChangeFlag::immune);
    const int total = Total(attack, hit, false);
    // A hit that gets this far costs at least 1, even when the defence leaves nothing of it.
    int damage = std::max(1, total);
    // Recorded before the shield takes its part, so 50 damage into a shield of 30 goes down as
    // -50.
    health->LastActionTotalHealthChanges.push_back(-damage);

    auto* shield = hit.Destination.GetCEComponent<KorvexCEShield>();
    if (shield && shield->Value() > 0) shield->SetValueAndLog(Absorb(shield->Value(), damage));

    // ResistDeath only ever sets this to true, so what the previous hit left has to be cleared
    // first.
    ResistedDeath = false;
    // Damage equal to the health is already lethal: 30 against 30 goes to ResistDeath, while 29
    // leaves 1.
    const std::optional<int> left = damage < health->Value() ? health->Value() - damage : ResistDeath(*health, hit);
    // Empty means the blow was avoided: ResistDeath has already set and logged that result, and no
    // phases follow.
    if (!left) return;
    health->SetValue(*left);
    health->LastAttackerEntity = hit.Source;
    health->LogActualChange(hit.Destination);

    if (auto* strength = hit.Source.GetCEComponent<KorvexCEStrength>()) {
        strength->LastDamageFlags = health->LastActionHealthChangeFlags = GenerateHealthChangeFlags(hit.Phase);
        // The total before the shield. HealModifier takes its share of the last attack from this
        // number.
        strength->LastDamageAmount = total;
        strength->RecordTarget(hit.Destination);
    }
    // Before the phases that follow, whose hits come after this one.
    health->LogHitFlags(health->LastActionHealthChangeFlags);
    PostModifierApply(*health, hit);
}

// Repeated previews add up, since each starts from the simulated values that the last one left.
// ResistDeath and the logs stay out of it, but Attack and Total still overwrite the shared fields.
void DamageModifier::Preview(const Application& hit) {
    KorvexCEHealth* health = TargetHealth(hit);
    if (!health) return;
    int damage = std::max(1, Total(Attack(*health, hit), hit, true));

    auto* shield = hit.Destination.GetCEComponent<KorvexCEShield>();
    if (shield && shield->SimulatedValue() > 0) shield->SetSimulatedValue(Absorb(shield->SimulatedValue(), damage));
    health->SetSimulatedValue(std::max(0, health->SimulatedValue() - damage));
}

// Shove damage also needs a source with shove strength; without it, Apply and Preview both do
// nothing.
KorvexCEHealth* DamageModifier::TargetHealth(const Application& hit) const {
    const bool needsShove = ValueType == ModifierValueType::PercentageOfShoveStrength;
    if (needsShove && !hit.Source.GetCEComponent<KorvexCEShoveStrength>()) return nullptr;
    return hit.Destination.GetCEComponent<KorvexCEHealth>();
}

/// What the hit is worth before the defence.
float DamageModifier::Attack(const KorvexCEHealth& health, const Application& hit) {
    // Kept for GenerateHealthChangeFlags; the attack without it is kept too, for Total to compare
    // against.
    WeaknessMultiplier = Weakness(hit);
    UnweakenedAttack = BaseAmount(health, hit) * DamageBonus(hit.Source, hit.Destination);
    return UnweakenedAttack * WeaknessMultiplier;
}

float DamageModifier::BaseAmount(const KorvexCEHealth& health, const Application& hit) const {
    using enum ModifierValueType;
    // Every kind but Raw reads Value as a percentage: 150 with a strength of 40 gives 60.
    const float share = hit.Instance.Value * 0.01f;
    switch (ValueType) {
        case PercentageOfStrength:
            return share * StatOf<KorvexCEStrength>(hit.Source);
        case PercentageOfHealth:
            // The health before this hit, as Apply has not written the new value yet.
            return share * health.Value();
        case PercentageOfMaxHealth:
            return share * health.MaxValue;
        // Rounded here, before bonuses and weakness multiply it; Total later applies the global
        // damage multiplier on top.
        case PercentageOfShoveStrength:
            return Engine::Round(share * StatOf<KorvexCEShoveStrength>(hit.Source) *
                                 CombatGlobals->global_shove_damage_multiplier);
        case PercentageOfLastDamageTaken:
            // The sign is dropped, because an attack of 0 or less would count as immune.
            return std::abs(share * health.TotalNegativeHealthChange());
        case Raw:
            break;
    }
    return hit.Instance.Value;
}

float DamageModifier::Weakness(const Application& hit) const {
    return WeaknessMultiplierFor(hit.Source, hit.Destination);
}

// Reads the DamageType field but none of the fields a hit leaves behind, so it can be asked
// without a hit and disturbs none.
float DamageModifier::WeaknessMultiplierFor(KorvexEntityBase& source, const KorvexEntityBase& destination) const {
    const auto* weakness = destination.GetCEComponent<KorvexCEWeakness>();
    if (!weakness) return 1;
    float multiplier = 1;
    // Joining the two sets counts a shared type once: Chaos damage from a Chaos source adds the
    // Chaos weakness a single time. Weaknesses of 0.5 and -0.25 make 1.25.
    for (const auto type : GetFlaggedValues(DamageType | DamageTypeOf(StatOf<KorvexCEAlignment>(source)))) {
        if (type != Combat::DamageType::None) multiplier += weakness->GetWeakness(type);
    }
    return std::max(0.0f, multiplier);
}

/// The damage after defence, a critical hit and piercing. A preview rolls, but never counts on a critical hit.
int DamageModifier::Total(float attack, const Application& hit, bool simulated) {
    // Bypassing counts as a defence of 0, which also leaves nothing for armour piercing to win
    // back.
    const int defence = BypassDefense ? 0 : StatOf<KorvexCEDefense>(hit.Destination);
    const float mitigated = defence < 1 ? attack : CombatGlobals->CalculateDamageAfterMitigation(attack, defence);

    IsCriticalHit = RollCritical(hit);
    float extra = 0;
    if (IsCriticalHit && !simulated) {
        // A bonus of 50 with a base multiplier of 1.5 gives 2.25, so 40 after defence gains an
        // extra 50. Only the mitigated part is multiplied; piercing is added plain.
        const float bonus = StatOf<KorvexCECritDamageBonus>(hit.Source, 1) * 0.01f + 1.0f;
        extra = mitigated * (bonus * CombatGlobals->global_crit_damage_multiplier_base) - mitigated;
    }
    // Piercing restores at most what the defence took: of 50 cut to 30, a piercing of 25 restores
    // 20 and one of 10 restores 10.
    PierceDamage = std::min<float>(StatOf<KorvexCEArmourPiercing>(hit.Source), attack - mitigated);

    // Raw damage and shares of health or of damage taken are left unscaled.
    const bool scales = ValueType == ModifierValueType::PercentageOfStrength ||
                        ValueType == ModifierValueType::PercentageOfShoveStrength;
    const float scale = scales ? CombatGlobals->global_damage_multiplier : 1.0f;
    // A heavy defence or the least blow of 1 can leave a weak spot's blow no larger than a plain one: then its word
    // would stand over a blow that the weakness did nothing to.
    const int weakened = PlainDamage(attack, hit, scale), unweakened = PlainDamage(UnweakenedAttack, hit, scale);
    // An attack of 0.5 with a multiplier of 1.5 becomes 0.75; with no defence and a scale of 1
    // both come out as 1, so the effect is 0.
    WeaknessEffect = weakened > unweakened ? 1 : weakened < unweakened ? -1 : 0;
    return Engine::CeilToInt(scale * (extra + mitigated + PierceDamage));
}

// Repeats the defence and piercing steps of Total without touching a field. The two must change
// together, or the strong and weak flags would be judged by other numbers than the hit's own. The
// minimum of 1 matches the one in Apply.
int DamageModifier::PlainDamage(float attack, const Application& hit, float scale) const {
    const int defence = BypassDefense ? 0 : StatOf<KorvexCEDefense>(hit.Destination);
    const float mitigated = defence < 1 ? attack : CombatGlobals->CalculateDamageAfterMitigation(attack, defence);
    const float piercing = std::min<float>(StatOf<KorvexCEArmourPiercing>(hit.Source), attack - mitigated);
    return std::max(1, Engine::CeilToInt(scale * (mitigated + piercing)));
}

// The target's avoidance is rolled first and can rule out a critical hit by itself; only then is
// the chance worked out. A source with less than 1 dexterity never lands one.
bool DamageModifier::RollCritical(const Application& hit) const {
    const float avoidance = StatOf<KorvexCECriticalAvoidance>(hit.Destination);
    if (avoidance > 0 && avoidance > Engine::Rng().Range(0, 100)) return false;

    const float dexterity = StatOf<KorvexCEDexterity>(hit.Source);
    if (dexterity < 1 || !AllowCriticals) return false;
    // Only a lead in dexterity counts: 30 against 20 gives 0.5, while 20 against 30 gives 0 and
    // leaves just the base chance and the bonuses. The inner minimum of 1 prevents a division by
    // zero.
    const float advantage = std::max(0.0f, dexterity / std::max(1, StatOf<KorvexCEDexterity>(hit.Destination)) - 1.0f);
    const float chance = CombatGlobals->global_crit_chance_scale * 100.0f * advantage +
                         CombatGlobals->global_crit_base_chance + StatOf<KorvexCECriticalChanceBonus>(hit.Source);
    // With a cap of 50, a chance of 70 and a BonusCritChance of 10 make 60.
    return std::min(chance, CombatGlobals->global_crit_max_chance) + BonusCritChance >= Engine::Rng().Range(0, 100);
}

std::optional<int> DamageModifier::ResistDeath(KorvexCEHealth& health, const Application& hit) {
    auto* resistance = hit.Destination.GetCEComponent<KorvexCEResistDeath>();
    // 0 lets the blow kill: there is no resistance, or its charges are used up.
    if (!resistance || resistance->Value() < 1) return 0;
    if (resistance->ResistMechanism == ResistDeathMechanism::OneHealth) {
        // Each survival costs one charge and leaves exactly 1 health, however large the blow.
        resistance->SetValue(resistance->Value() - 1);
        ResistedDeath = true;
        return 1;
    }
    // Avoiding the hit spends no charge.
    const bool misses = resistance->ResistMechanism == ResistDeathMechanism::Miss;
    SetDamageAvoidedResult(health, hit, misses ? HealthChangeFlag::miss : HealthChangeFlag::dodge);
    return std::nullopt;
}

// Shared by immunity and by an avoided lethal blow. The flags carry attack whatever the phase, and
// no damage flag.
void DamageModifier::SetDamageAvoidedResult(KorvexCEHealth& health, const Application& hit,
                                            HealthChangeFlag healthChange) {
    health.LastAttackerEntity = hit.Source;
    health.LastActionHealthChangeFlags = healthChange | HealthChangeFlag::attack;
    health.LogHitFlags(health.LastActionHealthChangeFlags);
    if (auto* strength = hit.Source.GetCEComponent<KorvexCEStrength>()) {
        strength->LastDamageFlags = health.LastActionHealthChangeFlags;
        strength->RecordTarget(hit.Destination);
    }
}

HealthChangeFlag DamageModifier::GenerateHealthChangeFlags(CombatEffectPhase phase) const {
    using enum HealthChangeFlag;
    HealthChangeFlag flags = damage;
    if (phase == CombatEffectPhase::Attack || phase == CombatEffectPhase::PostAttacked) flags |= attack;
    if (phase == CombatEffectPhase::Ability) flags |= ability;
    if (PierceDamage > 0) flags |= pierce;
    if (ResistedDeath) flags |= resistDeath;
    // A critical hit hides the weakness: strong and weak are never added to it.
    if (IsCriticalHit) return flags | critical;
    if (WeaknessMultiplier > 1 && WeaknessEffect > 0) flags |= strong;
    if (WeaknessMultiplier < 1 && WeaknessEffect < 0) flags |= weak;
    return flags;
}

// The attacker's phases run first, then death or the target's answer, then PostDamaged, which also
// runs for a killed target. A hit dealt in PostAttacked is not in the Attack phase, so it raises
// no PostAttacked in turn.
void DamageModifier::PostModifierApply(const KorvexCEHealth& health, const Application& hit) const {
    const bool isAttack = hit.Phase == CombatEffectPhase::Attack;
    if (isAttack && IsCriticalHit) {
        // A critical attack runs this phase in place of PostDidAttack, not in addition to it.
        hit.System().RunPhase(hit.Source, CombatEffectPhase::PostDidCriticalAttack);
    } else if (isAttack) {
        hit.System().RunPhase(hit.Source, {hit.Source, hit.Destination}, CombatEffectPhase::PostDidAttack);
    }
    if (health.Value() < 1) {
        RunDeathPhases(hit, hit.Source);
    } else if (isAttack) {
        hit.System().RunPhase(hit.Destination, {hit.Source}, CombatEffectPhase::PostAttacked);
    }
    hit.System().RunPhase(hit.Destination, {hit.Source}, CombatEffectPhase::PostDamaged);
}

}  // namespace Korvex::Combat
