// The entries that give a plain amount of one currency or material.
#pragma once

#include "core/items/game_object_type.h"
#include "data/save/rolls/rollable_kinds.h"

namespace Studio::RollableTables {

// One body serves every currency and material, since `Kind` is used only for its `TypeID`. The
// class passes itself to `RollableKind`, so each kind gets a base of its own.
template <class Kind>
class AmountRollableObject final : public RollableKind<AmountRollableObject<Kind>, RollableObjectQuantityBase>,
                                   public IRewardConverter {
public:
    RewardData ToReward(RewardSourceType rewardSource, const std::string& rewardSourceData) const override {
        // This constructor sets the object id to 0, so an iron entry with quantity 5 becomes a
        // reward of 5 iron tied to no content record. The expiry stays at 0.
        RewardData reward(Kind::TypeID, this->Quantity(), rewardSource, rewardSourceData);
        // The source text is stored twice: the constructor has put it in `TrackingSourceData`, and
        // code that reads the metadata finds it here.
        reward.RewardMetaData = rewardSourceData;
        return reward;
    }
};

using SoftCurrencyRollableObject = AmountRollableObject<Core::SoftCurrencyGameObjectType>;
using HardCurrencyRollableObject = AmountRollableObject<Core::HardCurrencyGameObjectType>;
using HeroAshesRollableObject = AmountRollableObject<Core::HeroAshesGameObjectType>;
using SoulStonesRollableObject = AmountRollableObject<Core::SoulStoneGameObjectType>;
using IronRollableObject = AmountRollableObject<Core::IronGameObjectType>;
using MithrilRollableObject = AmountRollableObject<Core::MithrilGameObjectType>;
using ScrollRollableObject = AmountRollableObject<Core::ScrollsGameObjectType>;
using XPRollableObject = AmountRollableObject<Core::XPGameObjectType>;
using MapRefreshTicketRollableObject = AmountRollableObject<Core::MapRefreshTicketGameObjectType>;

}  // namespace Studio::RollableTables
