// The experience that a won encounter is worth, and each hero's share of it: a tuning asset that the roster holds and
// the battle's results read.
#pragma once

#include "engine/assets/asset.h"

namespace Korvex::Combat {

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
