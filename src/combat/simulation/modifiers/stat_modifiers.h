// Modifiers that change a stat for as long as they last. They stack, and a strip takes back what one application
// really changed, so author them without `MultipleApplication`.
#pragma once

#include "combat/simulation/modifiers/korvex_modifier_base_data.h"
#include "combat/simulation/stats/stat_components.h"

namespace Korvex::Combat {

class StatModifierBase : public KorvexModifierBaseData {
protected:
    StatModifierBase() : KorvexModifierBaseData(ModifierCategory::Stats) {}
};

/// Adds the rounded value. A destination that lacks the component is given one.
template <class Stat>
class AdditiveStatModifier : public StatModifierBase {
protected:
    void Apply(const Application& applied) override;
    void Preview(const Application& previewed) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;

    virtual Stat* StatToChange(KorvexEntityBase& destination) const;
    virtual int AmountFor(const Stat& /*stat*/, const Application& applied) const { return applied.Amount(); }
};

/// The same for a stat that only some entities have, and optionally in percent of its present value.
template <class Stat>
class MaximumStatModifier : public AdditiveStatModifier<Stat> {
public:
    static void Describe(Engine::Type<MaximumStatModifier>& type);

    bool PercentageValue = false;

private:
    Stat* StatToChange(KorvexEntityBase& destination) const override;
    int AmountFor(const Stat& stat, const KorvexModifierBaseData::Application& applied) const override;
};

class AccuracyBonusModifier : public AdditiveStatModifier<KorvexCEAccuracyBonus> {
public:
    void ApplyConstantModifier(Characters::CharacterInstanceData& hero, float value) const override;
};

class CriticalChanceModifier : public AdditiveStatModifier<KorvexCECriticalChanceBonus> {
public:
    void ApplyConstantModifier(Characters::CharacterInstanceData& hero, float value) const override;
};

class DodgeChanceModifier : public AdditiveStatModifier<KorvexCEDodge> {
public:
    void ApplyConstantModifier(Characters::CharacterInstanceData& hero, float value) const override;
};

class CriticalDamageModifier : public AdditiveStatModifier<KorvexCECritDamageBonus> {};
class PiercingModifier : public AdditiveStatModifier<KorvexCEArmourPiercing> {};
class SummonDefenseModifier : public AdditiveStatModifier<KorvexCESummonDefenseBonus> {};
class SummonDexterityModifier : public AdditiveStatModifier<KorvexCESummonDexterityBonus> {};
class SummonStrengthModifier : public AdditiveStatModifier<KorvexCESummonStrengthBonus> {};

class ResistDeathModifier : public AdditiveStatModifier<KorvexCEResistDeath> {
public:
    static void Describe(Engine::Type<ResistDeathModifier>& type);

    Combat::ResistDeathMechanism ResistDeathMechanism = Combat::ResistDeathMechanism::OneHealth;

private:
    void Apply(const Application& applied) override;
};

class DefenseMaxModifier : public MaximumStatModifier<KorvexCEDefense> {
public:
    void ApplyConstantModifier(Characters::CharacterInstanceData& hero, float value) const override;
};

class DexterityMaxModifier : public MaximumStatModifier<KorvexCEDexterity> {
public:
    void ApplyConstantModifier(Characters::CharacterInstanceData& hero, float value) const override;
};

class StrengthMaxModifier : public MaximumStatModifier<KorvexCEStrength> {
public:
    void ApplyConstantModifier(Characters::CharacterInstanceData& hero, float value) const override;
};

/// Gives the destination the source's strength, as a thrown barrel takes the thrower's.
class StrengthModifier : public StatModifierBase {
    void Apply(const Application& applied) override;
    void Preview(const Application& previewed) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
};

class MovementModifier : public StatModifierBase {
public:
    void ApplyConstantModifier(Characters::CharacterInstanceData& hero, float value) const override;

private:
    void Apply(const Application& applied) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
};

/// Shortens the delay by a percentage.
class DelayModifier : public StatModifierBase {
    void Apply(const Application& applied) override;
    void Preview(const Application& previewed) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
};

class StatusImmunityModifier : public StatModifierBase {
public:
    static void Describe(Engine::Type<StatusImmunityModifier>& type);

    StatusType StatusImmunity = StatusType::None;

private:
    void Apply(const Application& applied) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
};

/// The value is a fraction: 0.5 for half as much damage again from each of the types.
class WeaknessModifier : public StatModifierBase {
public:
    static void Describe(Engine::Type<WeaknessModifier>& type);

    Combat::DamageType DamageType = Combat::DamageType::None;

private:
    void Apply(const Application& applied) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
};

/// Extra damage against targets that bear the flags. It uses its own `Value`, a fraction, and not the entry's.
class DamageBonusModifier : public StatModifierBase {
public:
    static void Describe(Engine::Type<DamageBonusModifier>& type);

    EntityFlag EntityFlags{};
    float Value = 0;

private:
    void Apply(const Application& applied) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
};

}  // namespace Korvex::Combat
