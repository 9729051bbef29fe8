// The daily store: a handful of offers each UTC day, rolled from "DailyItemsRoot" with a generator seeded by the date
// of the synchronised clock. Every installation rolls the same offers on the same date, so nothing stores them: the
// market screen, the shop when it performs a purchase and the hub's badge all roll them again.
#pragma once

#include <array>
#include <vector>

#include "data/save/rewards/reward_data.h"
#include "engine/base/random.h"

namespace Studio::RollableTables {
class RollableTable;
}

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

class ShopContent {
public:
    /// The offers of the synchronised date shifted by `dayAdjustment` days, in slot order.
    static std::vector<DailyStoreItemData> GetDailyStoreItems(int dayAdjustment);
    /// Seconds until the next UTC midnight of the synchronised clock.
    static double TimeToNextDailyStoreRefresh();

    /// The seed of the date that holds `time` (clock seconds), shifted by `dayAdjustment` days.
    static int32_t DailySeed(double time, int dayAdjustment);
    /// The offers that `table` gives for that seed.
    static std::vector<DailyStoreItemData> RollDailyStoreItems(RollableTables::RollableTable& table, int32_t seed);
};

}  // namespace Studio::Shop
