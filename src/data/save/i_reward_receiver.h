// The one way to change what the player holds. A scene service, reached as `CoreManager::Rewards`.
#pragma once

#include "engine/async/task.h"

namespace Studio::Data::Database {

struct RewardData;

class IRewardReceiver {
public:
    virtual ~IRewardReceiver() = default;

    /// Applies them in order, once the save has loaded. A payment is a reward with a negative quantity; paying more
    /// than is held leaves 0, so ask `CurrencyData::HasSufficientCurrency` first.
    virtual Engine::Task<> ApplyRewards(std::vector<RewardData> rewards, bool writeToDB) = 0;

    /// For display: one record for each kind and object, with only its summed quantity.
    virtual std::vector<RewardData> MergeRewards(const std::vector<RewardData>& rewards) const = 0;
};

}  // namespace Studio::Data::Database
