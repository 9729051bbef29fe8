// What hears of each reward that the reward receiver applies. The analytics system fills it, in the boot scene.
#pragma once

#include <string>

#include "data/save/rewards/reward_data.h"

namespace Studio::Data::Database {

/// A service, reached as `CoreManager::Get<IRewardTracking>()`. `lootType` is the reward's item type, named as its
/// class ("SoftCurrencyGameObjectType").
class IRewardTracking {
public:
    virtual ~IRewardTracking() = default;

    /// Anything but money.
    virtual void TrackItemChanged(const RewardData& data) = 0;
    virtual void TrackSpendCurrency(std::string lootType, int quantity, RewardSourceType source,
                                    std::string sourceData) = 0;
    virtual void TrackGainCurrency(std::string lootType, int quantity, RewardSourceType source,
                                   std::string sourceData) = 0;
};

}  // namespace Studio::Data::Database
