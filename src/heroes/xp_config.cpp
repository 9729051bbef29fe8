/*
 * Turns an encounter's rating into experience, then scales that amount for one hero by weighing
 * both ratings.
 */
#include "heroes/xp_config.h"

#include <cmath>

#include "engine/base/numbers.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

void XPConfig::Describe(Engine::Type<XPConfig>& type) {
    type.Field("XPBase", &XPConfig::XPBase);
    type.Field("XPRatingScale", &XPConfig::XPRatingScale);
    type.Field("XPScale", &XPConfig::XPScale);
    type.Field("XPExponent", &XPConfig::XPExponent);
    type.Field("XPAdjustmentHighHero", &XPConfig::XPAdjustmentHighHero);
    type.Field("XPAdjustmentLowHero", &XPConfig::XPAdjustmentLowHero);
    type.Field("XPRewardRatio", &XPConfig::XPRewardRatio);
    type.Field("XPPerXPObject", &XPConfig::XPPerXPObject);
    type.Check(&XPConfig::Validate);
}

void XPConfig::Validate(Engine::Problems& problems) const {
    // The field's default of 0 fails too, so each asset must set it.
    if (XPPerXPObject <= 0) problems.push_back("XPPerXPObject must be above 0");
}

int XPConfig::CalculateXP(int encounterRating) const {
    // With base 10, rating scale 0.5, exponent 2 and XPScale 3, rating 8 gives 10 + 4 * 4 * 3 =
    // 58.
    return Engine::ToInt(XPBase + std::pow(XPRatingScale * static_cast<float>(encounterRating), XPExponent) * XPScale);
}

int XPConfig::CalculateModifiedXP(int encounterRating, int heroRating, int encounterXP) const {
    const auto encounter = static_cast<float>(encounterRating);
    const auto hero = static_cast<float>(heroRating);
    // At encounter 300, hero 50 gives 50 * 50 = 2500, above 300, so the high adjustment; hero 100
    // gives 0, so the low.
    const float adjustment = (encounter / 3 - hero) * hero > encounter ? XPAdjustmentHighHero : XPAdjustmentLowHero;
    // An adjustment of 0.25 turns 100 into 125.
    return Engine::ToInt((adjustment + 1) * static_cast<float>(encounterXP));
}

}  // namespace Korvex::Combat
