// The numbers that a battle entity carries, besides its health and its movement.
#pragma once

#include "combat/simulation/stats/damage_types.h"
#include "combat/simulation/stats/korvex_ce_component_base.h"
#include "core/hero_traits.h"

namespace Korvex::Combat {

enum class EntityFlag : int;

// Fractions.
class KorvexCEAccuracy : public KorvexCEComponentValueBase<float> {};
class KorvexCEAvoidanceBonus : public KorvexCEComponentValueBase<float> {};

// Percentages.
class KorvexCEAccuracyBonus : public KorvexCEComponentValueBase<float> {};
class KorvexCECritDamageBonus : public KorvexCEComponentValueBase<int> {};
class KorvexCECriticalAvoidance : public KorvexCEComponentValueBase<float> {};
class KorvexCECriticalChanceBonus : public KorvexCEComponentValueBase<int> {};
class KorvexCEDodge : public KorvexCEComponentValueBase<int> {};

// Points.
class KorvexCEArmourPiercing : public KorvexCEComponentValueBase<int> {};
class KorvexCEDefense : public KorvexCEComponentValueBase<int> {};
class KorvexCEDexterity : public KorvexCEComponentValueBase<int> {};
/// The force with which its owner was last driven, from which collisions take their damage.
class KorvexCEShoveStrength : public KorvexCEComponentValueBase<int> {};
class KorvexCESummonDefenseBonus : public KorvexCEComponentValueBase<int> {};
class KorvexCESummonDexterityBonus : public KorvexCEComponentValueBase<int> {};
class KorvexCESummonStrengthBonus : public KorvexCEComponentValueBase<int> {};

/// Also remembers its owner's last attack.
class KorvexCEStrength : public KorvexCEComponentValueBase<int> {
public:
    void RecordTarget(KorvexEntityBase& target);

    HealthChangeFlag LastDamageFlags = HealthChangeFlag::none;
    Engine::Ref<KorvexEntityBase> LastAttackedEntity;
    int LastAttackedCellIndex = 0;
    int LastDamageAmount = 0;
};

/// The turn order does not use it.
class KorvexCEDelay : public KorvexCEComponentValueBase<float> {
public:
    void UpdateDelayForNextTurn() { SetValue(Value() + InitialValue); }
};

/// Keeps its owner's alignment flag in step.
class KorvexCEAlignment : public KorvexCEComponentValueBase<CharacterAlignment> {
protected:
    void OnPostValueSet() override;
};

/// The value counts the charges that are left.
class KorvexCEResistDeath : public KorvexCEComponentValueBase<int> {
public:
    static void Describe(Engine::Type<KorvexCEResistDeath>& type);

    ResistDeathMechanism ResistMechanism = ResistDeathMechanism::OneHealth;
};

/// Extra damage, as a fraction, against targets that bear a flag.
class KorvexCEDamageBonuses : public KorvexCEComponentValueBase<int> {
public:
    void ResetToInitialValue() override;

    float GetDamageBonus(EntityFlag flag) const { return Bonuses.ValueOr(flag); }
    void AddDamageBonus(EntityFlag flag, float value) { Bonuses[flag] += value; }
    void RemoveDamageBonus(EntityFlag flag, float value);

    Engine::OrderedMap<EntityFlag, float> Bonuses;
};

/// An entity without this component can be given no status that tests for immunity.
class KorvexCEStatusImmunity : public KorvexCEComponentValueBase<int> {
public:
    void ResetToInitialValue() override;

    bool IsImmuneTo(StatusType status) const { return Immunities.ValueOr(status) > 0; }
    void AddImmunity(StatusType status) { ++Immunities[status]; }
    void RemoveImmunity(StatusType status);

    /// Counts the sources of each immunity.
    Engine::OrderedMap<StatusType, int> Immunities;
};

/// Extra damage, as a fraction, from each single damage type. At -1 the type does no harm.
class KorvexCEWeakness : public KorvexCEComponentBase {
public:
    void ResetToInitialValue() override { Weaknesses.clear(); }

    float GetWeakness(DamageType type) const { return Weaknesses.ValueOr(type); }
    void AddWeakness(DamageType type, float value) { Weaknesses[type] += value; }
    void RemoveWeakness(DamageType type, float value);

    Engine::OrderedMap<DamageType, float> Weaknesses;
};

}  // namespace Korvex::Combat
