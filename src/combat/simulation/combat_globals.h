// The tuning numbers of combat and of mission experience, with the formulas that need nothing else.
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

class XPConfig : public Engine::Asset {
public:
    static void Describe(Engine::Type<XPConfig>& type);

    /// What winning an encounter of that rating is worth.
    int CalculateXP(int encounterRating) const;
    /// One hero's share. It is the heroes well below the encounter's rating who get `XPAdjustmentHighHero`.
    int CalculateModifiedXP(int encounterRating, int heroRating, int encounterXP) const;

    float XPBase = 0;
    float XPRatingScale = 0;
    float XPScale = 0;
    float XPExponent = 0;
    float XPAdjustmentHighHero = 0;
    float XPAdjustmentLowHero = 0;
    /// The part of a mission's experience that is also paid out as items, and what one such item is worth.
    float XPRewardRatio = 0;
    float XPPerXPObject = 0;

private:
    void Validate(std::vector<std::string>& problems) const;
};

}  // namespace Korvex::Combat
