// Modifiers that change health other than by damage.
#pragma once

#include "combat/simulation/modifiers/korvex_modifier_base_data.h"

namespace Korvex::Combat {

class KorvexCEHealth;

/// Rounds up.
class HealModifier : public KorvexModifierBaseData {
public:
    /// The "last heal" is all that the destination, or the source, has been healed by in the running action.
    ENGINE_NESTED_ENUM(ModifierValueType, Raw, PercentageOfMaxHealth, PercentageOfLastHealAmount,
                       PercentageOfLastHealSourceAmount, PercentageOfLastAttackAmount);

    HealModifier() : KorvexModifierBaseData(ModifierCategory::Basic, ModifierEffectCategory::Positive) {}
    static void Describe(Engine::Type<HealModifier>& type);

    ModifierValueType ValueType = ModifierValueType::Raw;
    bool InhibitPostHealPhases = false;

private:
    void Apply(const Application& applied) override;
    void Preview(const Application& previewed) override;
    float AmountFor(const KorvexCEHealth& health, const Application& applied) const;
    static void RunPostModifierPhases(const Application& applied);
};

/// Raises the maximum, and the health with it.
class HealthMaxModifier : public KorvexModifierBaseData {
public:
    HealthMaxModifier() : KorvexModifierBaseData(ModifierCategory::Stats) {}

    void ApplyConstantModifier(Characters::CharacterInstanceData& hero, float value) const override;

private:
    void Apply(const Application& applied) override;
    void Preview(const Application& previewed) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
};

/// Shield points. The strip takes back what is left of them.
class TempHealthModifier : public KorvexModifierBaseData {
public:
    ENGINE_NESTED_ENUM(ModifierValueType, Raw, PercentageOfMaxHealth);

    TempHealthModifier() : KorvexModifierBaseData(ModifierCategory::Stats, ModifierEffectCategory::Positive) {}
    static void Describe(Engine::Type<TempHealthModifier>& type);

    ModifierValueType ValueType = ModifierValueType::Raw;

private:
    void Apply(const Application& applied) override;
    void Preview(const Application& previewed) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
    int AmountFor(const KorvexCEHealth& health, const Application& applied) const;
};

/// Kills past any shield or resistance.
class DeathModifier : public KorvexModifierBaseData {
public:
    DeathModifier() : KorvexModifierBaseData(ModifierCategory::Basic, ModifierEffectCategory::Negative) {}

private:
    void Apply(const Application& applied) override;
    void Preview(const Application& previewed) override;
};

}  // namespace Korvex::Combat
