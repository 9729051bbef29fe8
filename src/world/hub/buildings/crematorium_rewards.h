// What retiring heroes yields: ashes and soul stones by quality, a share of their experience back as XP items, and
// essence of their alignment for their weapon and armour. The crematorium pays its retired heroes by this rule, and
// the guild the heroes given up for a tier.
#pragma once

#include "core/items/quality.h"
#include "data/save/rewards/reward_data.h"
#include "engine/assets/asset.h"

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Buildings {

struct QualityToRetireRewards {
    static void Describe(Engine::Type<QualityToRetireRewards>& type);

    Korvex::Quality Quality = Korvex::Quality::OneStar;
    int Ash = 0;
    int SoulStones = 0;
};

class CrematoriumRewardConfig : public Engine::Asset {
public:
    static void Describe(Engine::Type<CrematoriumRewardConfig>& type);

    /// The rewards for the heroes in order: at most one row each of ashes, soul stones and XP items, then one row of
    /// essence per alignment in the order first met; rows that come to 0 are left out.
    std::vector<Studio::Data::Database::RewardData> CalculateRewards(
        const std::vector<std::shared_ptr<Characters::CharacterInstanceData>>& heroes) const;

    /// The share of a hero's experience so far paid back, counted in XP items.
    float XPPercentage = 0;
    /// The first row of a hero's quality is its row.
    std::vector<QualityToRetireRewards> QualityBasedRewards;
    /// Essence by the hero's armour and weapon level.
    std::vector<int> ArmourRankToEssence;
    std::vector<int> WeaponRankToEssence;
};

}  // namespace Korvex::Buildings
