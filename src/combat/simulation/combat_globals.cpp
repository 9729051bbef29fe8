/*
 * Turns the stats of two fighters into a hit chance, and attack and defence into damage. The
 * entity overload of CalculateHitChance reads the stat components through StatOr, with a default
 * for each missing one, and passes plain numbers to the other overload, which holds the formula.
 * Describe registers the tuning numbers as named fields of the asset.
 */
#include "combat/simulation/combat_globals.h"

#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/stats/stat_components.h"

namespace Korvex::Combat {

namespace {

template <class Stat>
float StatOr(const KorvexEntityBase& entity, float missing) {
    const Stat* stat = entity.GetCEComponent<Stat>();
    return stat ? static_cast<float>(stat->Value()) : missing;
}

}  // namespace

void CombatGlobals::Describe(Engine::Type<CombatGlobals>& type) {
    type.Field("global_delay_max_dex", &CombatGlobals::global_delay_max_dex);
    type.Field("global_delay_max", &CombatGlobals::global_delay_max);
    type.Field("global_delay_min", &CombatGlobals::global_delay_min);
    type.Field("global_accuracy_padding", &CombatGlobals::global_accuracy_padding);
    type.Field("global_accuracy_scale", &CombatGlobals::global_accuracy_scale);
    type.Field("global_min_chance_to_hit", &CombatGlobals::global_min_chance_to_hit);
    type.Field("global_crit_base_chance", &CombatGlobals::global_crit_base_chance);
    type.Field("global_crit_max_chance", &CombatGlobals::global_crit_max_chance);
    type.Field("global_crit_chance_scale", &CombatGlobals::global_crit_chance_scale);
    type.Field("global_crit_damage_multiplier_base", &CombatGlobals::global_crit_damage_multiplier_base);
    type.Field("global_hp_base_value", &CombatGlobals::global_hp_base_value);
    type.Field("global_hp_per_level_value", &CombatGlobals::global_hp_per_level_value);
    type.Field("global_hp_per_def_value", &CombatGlobals::global_hp_per_def_value);
    type.Field("global_defense_scale_value", &CombatGlobals::global_defense_scale_value);
    type.Field("global_shove_damage_multiplier", &CombatGlobals::global_shove_damage_multiplier);
    type.Field("global_rating_multiplier", &CombatGlobals::global_rating_multiplier);
    type.Field("global_hp_multiplier", &CombatGlobals::global_hp_multiplier);
    type.Field("global_damage_multiplier", &CombatGlobals::global_damage_multiplier);
}

float CombatGlobals::CalculateHitChance(const KorvexEntityBase& source, const KorvexEntityBase& destination) const {
    // Without an accuracy component the source starts from 1, a certain hit before dexterity and
    // dodge count; the other stats default to 0. The accuracy bonus is in percent, so 15 adds
    // 0.15.
    return CalculateHitChance(StatOr<KorvexCEAccuracy>(source, 1), StatOr<KorvexCEDexterity>(source, 0),
                              StatOr<KorvexCEAccuracyBonus>(source, 0) * 0.01f,
                              StatOr<KorvexCEDexterity>(destination, 0),
                              StatOr<KorvexCEAvoidanceBonus>(destination, 0));
}

float CombatGlobals::CalculateHitChance(float sourceAccuracy, float sourceDexterity, float sourceAccuracyBonus,
                                        float destinationDexterity, float destinationDodgeBonus) const {
    // No accuracy means no chance at all, not even global_min_chance_to_hit.
    if (sourceAccuracy <= 0) return 0;
    // An advantage closes part of the gap to a certain hit; a disadvantage costs in proportion to the accuracy.
    const float advantage =
        (global_accuracy_padding + sourceDexterity) / (global_accuracy_padding + destinationDexterity) - 1;
    // With the default padding 10 and scale 0.5, accuracy 0.5 and dexterity 20 against 10 give an
    // advantage of 0.5 and a term of 0.75 * 0.5 = 0.375, so 0.875 before bonuses. Dexterity 10
    // against 30 gives -0.5 and a term of -0.125, so 0.375.
    const float term = advantage > 0 ? (1 - global_accuracy_scale * sourceAccuracy) * advantage
                                     : global_accuracy_scale * advantage * sourceAccuracy;
    return Engine::Clamp(term + sourceAccuracy + sourceAccuracyBonus - destinationDodgeBonus, global_min_chance_to_hit,
                         1.0f);
}

float CombatGlobals::CalculateDamageAfterMitigation(float attack, float defence) const {
    // With the default scale 2, attack 20 against defence 25 gives 400 / 50 = 8. Defence up to
    // half the attack leaves it whole: against 10 the quotient is 20.
    return Engine::Clamp(attack * attack / (global_defense_scale_value * defence), 1.0f, attack);
}

}  // namespace Korvex::Combat
