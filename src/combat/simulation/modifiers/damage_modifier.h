// Turns a hit into lost shield and health. Whether it hits at all has been settled before, by the fail conditions.
#pragma once

#include "combat/simulation/modifiers/korvex_modifier_base_data.h"
#include "combat/simulation/stats/damage_types.h"

namespace Korvex::Combat {

class KorvexCEHealth;

class DamageModifier : public KorvexModifierBaseData {
public:
    /// Strength and shove strength are the source's; health and damage taken are the destination's.
    ENGINE_NESTED_ENUM(ModifierValueType, Raw, PercentageOfStrength, PercentageOfHealth, PercentageOfMaxHealth,
                       PercentageOfShoveStrength, PercentageOfLastDamageTaken);

    DamageModifier() : DamageModifier(ModifierCategory::Basic) {}
    static void Describe(Engine::Type<DamageModifier>& type);

    Combat::DamageType DamageType = Combat::DamageType::Basic;
    ModifierValueType ValueType = ModifierValueType::Raw;
    bool AllowCriticals = false;
    /// Percentage points, added after the cap.
    int BonusCritChance = 0;
    bool BypassDefense = false;

    /// What the destination's weaknesses make of a blow of this kind from the source: over 1 it does more, under 1
    /// less. Known before the blow, so that the aim can tell it.
    float WeaknessMultiplierFor(KorvexEntityBase& source, const KorvexEntityBase& destination) const;

    // Of the latest application.
    bool IsCriticalHit = false;
    bool ResistedDeath = false;
    float PierceDamage = 0;
    float WeaknessMultiplier = 1;

protected:
    explicit DamageModifier(ModifierCategory category)
        : KorvexModifierBaseData(category, ModifierEffectCategory::Negative) {}

private:
    void Apply(const Application& hit) override;
    void Preview(const Application& hit) override;

    /// Null when this damage cannot be dealt at all.
    KorvexCEHealth* TargetHealth(const Application& hit) const;

    float Attack(const KorvexCEHealth& health, const Application& hit);
    float BaseAmount(const KorvexCEHealth& health, const Application& hit) const;
    float Weakness(const Application& hit) const;
    int Total(float attack, const Application& hit, bool simulated);
    /// A plain blow of that attack after defence and piercing, with no critical hit.
    int PlainDamage(float attack, const Application& hit, float scale) const;
    bool RollCritical(const Application& hit) const;

    /// The health that a lethal hit leaves; nothing when the hit is avoided after all.
    std::optional<int> ResistDeath(KorvexCEHealth& health, const Application& hit);

    static void SetDamageAvoidedResult(KorvexCEHealth& health, const Application& hit, HealthChangeFlag healthChange);
    HealthChangeFlag GenerateHealthChangeFlags(CombatEffectPhase phase) const;
    void PostModifierApply(const KorvexCEHealth& health, const Application& hit) const;

    /// The attack before the target's weakness, and whether the weakness made the blow larger (1), smaller (-1) or,
    /// after defence and rounding, no different (0).
    float UnweakenedAttack = 0;
    int WeaknessEffect = 0;
};

// They differ only by class, which is how an affliction tells more of itself from another.
class BleedDamageModifier : public DamageModifier {
public:
    BleedDamageModifier() : DamageModifier(ModifierCategory::Affliction) {}
};

class BurnDamageModifier : public DamageModifier {
public:
    BurnDamageModifier() : DamageModifier(ModifierCategory::Affliction) {}
};

class ShoveDamageModifier : public DamageModifier {};

}  // namespace Korvex::Combat
