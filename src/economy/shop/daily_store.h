// The daily store's offers, as the market shows them and the shop sells them, and the generator that rolls them.
#pragma once

#include <array>
#include <vector>

#include "data/save/rewards/reward_data.h"
#include "engine/base/random.h"

namespace Studio::Shop {

/// One offer of the day.
struct DailyStoreItemData {
    Data::Database::RewardData Reward;
    /// The item type id of the price: soft or hard currency, free or an ad.
    int CostType = 0;
    int CostValue = 0;

    /// The same offer: the same price and the same reward.
    bool SameOffer(const DailyStoreItemData& other) const;
};

/// The daily purchase that the shop is about to perform.
struct DailyStorePurchase {
    DailyStoreItemData Item;
    int Index = 0;
};

/// The subtractive generator that every client seeds with the date. Its arithmetic wraps around on 32 bits exactly,
/// so that all platforms draw the same numbers.
class SubtractiveRandom : public Engine::Random {
public:
    explicit SubtractiveRandom(int32_t seed);

    /// The next raw number, from 0 up to but not including 2147483647.
    int32_t InternalSample();

    double Sample() override;
    int Range(int low, int high) override;

private:
    std::array<int32_t, 56> SeedArray{};
    int Inext = 0;
    int Inextp = 21;
};

}  // namespace Studio::Shop
