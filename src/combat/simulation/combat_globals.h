// The tuning numbers of combat, with the formulas that need nothing else. Those of experience are the heroes'
// (`heroes/xp_config.h`).
#pragma once

#include "engine/assets/asset.h"

namespace Korvex::Combat {

class KorvexEntityBase;

class CombatGlobals : public Engine::Asset {
public:
    static constexpr const char* StandardAddress = "Combat/Globals";
    static void Describe(Engine::Type<CombatGlobals>& type);

    /// From 0 to 1. Both the roll and the chance that the player is shown come from here.
    float CalculateHitChance(const KorvexEntityBase& source, const KorvexEntityBase& destination) const;
    float CalculateHitChance(float sourceAccuracy, float sourceDexterity, float sourceAccuracyBonus,
                             float destinationDexterity, float destinationDodgeBonus) const;

    /// At least 1, and the whole attack against no defence.
    float CalculateDamageAfterMitigation(float attack, float defence) const;

    float global_delay_max_dex = 100;
    float global_delay_max = 50;
    float global_delay_min = 1;
    float global_accuracy_padding = 10;
    float global_accuracy_scale = 0.5f;
    float global_min_chance_to_hit = 0.01f;
    float global_crit_base_chance = 1;
    float global_crit_max_chance = 100;
    float global_crit_chance_scale = 1;
    float global_crit_damage_multiplier_base = 1;
    float global_hp_base_value = 10;
    float global_hp_per_level_value = 2;
    float global_hp_per_def_value = 1;
    float global_defense_scale_value = 2;
    float global_shove_damage_multiplier = 1;
    float global_rating_multiplier = 1;
    float global_hp_multiplier = 1;
    float global_damage_multiplier = 1;
};

}  // namespace Korvex::Combat
