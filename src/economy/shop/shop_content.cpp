#include "economy/shop/shop_content.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/items/game_object_type.h"
#include "core/studio_debug.h"
#include "core/time/timer_manager.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "data/save/rolls/rollable_kinds.h"
#include "data/save/rolls/rollable_table.h"

namespace Studio::Shop {

using Data::Database::RewardData;
using Data::Database::RewardSourceType;
using RollableTables::DailyStoreItemRollableMetaData;

namespace {

constexpr int32_t MBIG = std::numeric_limits<int32_t>::max();
constexpr int32_t MSEED = 161803398;
constexpr int64_t TicksPerDay = 864'000'000'000;
constexpr int DailyRollCount = 4;

/// Signed 32-bit arithmetic that wraps around instead of overflowing.
int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

const DailyStoreItemRollableMetaData* DailyCost(const RollableTables::RollableObjectBase& item, size_t index) {
    return index < item.MetaDatas.size()
               ? dynamic_cast<const DailyStoreItemRollableMetaData*>(item.MetaDatas[index].get())
               : nullptr;
}

}  // namespace

bool DailyStoreItemData::SameOffer(const DailyStoreItemData& other) const {
    return CostType == other.CostType && CostValue == other.CostValue && Reward.ObjectId == other.Reward.ObjectId &&
           Reward.Quantity == other.Reward.Quantity && Reward.RewardType == other.Reward.RewardType;
}

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? MBIG : std::abs(seed);
    int32_t mj = MSEED - subtraction;
    SeedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        const int ii = (21 * i) % 55;
        SeedArray[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Sub(mk, -MBIG);
        mj = SeedArray[ii];
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i < 56; ++i) {
            SeedArray[i] = Sub(SeedArray[i], SeedArray[1 + (i + 30) % 55]);
            if (SeedArray[i] < 0) SeedArray[i] = Sub(SeedArray[i], -MBIG);
        }
    }
    Inext = 0;
    Inextp = 21;
}

int32_t SubtractiveRandom::InternalSample() {
    if (++Inext >= 56) Inext = 1;
    if (++Inextp >= 56) Inextp = 1;
    int32_t result = Sub(SeedArray[Inext], SeedArray[Inextp]);
    if (result == MBIG) --result;
    if (result < 0) result = Sub(result, -MBIG);
    SeedArray[Inext] = result;
    return result;
}

double SubtractiveRandom::Sample() {
    return InternalSample() * (1.0 / MBIG);
}

int SubtractiveRandom::Range(int low, int high) {
    const int64_t span = int64_t{high} - low;
    return static_cast<int>(low + static_cast<int64_t>(Sample() * static_cast<double>(span)));
}

int32_t ShopContent::DailySeed(double time, int dayAdjustment) {
    const auto days = static_cast<int64_t>(time / Core::TimerManager::SecondsPerDay) + dayAdjustment;
    const auto ticks = static_cast<uint64_t>(days * TicksPerDay);
    return static_cast<int32_t>(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
}

std::vector<DailyStoreItemData> ShopContent::RollDailyStoreItems(RollableTables::RollableTable& table, int32_t seed) {
    std::vector<DailyStoreItemData> offers;
    bool freeTaken = false;
    bool adTaken = false;
    const auto rolled = table.Roll(DailyRollCount, std::make_shared<SubtractiveRandom>(seed), false);
    for (const auto& item : rolled) {
        const auto* converter = dynamic_cast<const RollableTables::IRewardConverter*>(item.get());
        if (!converter) continue;
        const RewardData reward = converter->ToReward(RewardSourceType::Shop, {});
        if (reward.RewardType == 0 || reward.RewardType == Core::InvalidGameObjectType::TypeID) continue;

        const DailyStoreItemRollableMetaData* cost = DailyCost(*item, 0);
        if (!cost) {
            Core::StudioDebug::Log("Missing DailyStoreItemRollableMetaData on item: {} with object id: {}",
                                   Core::GameObjectTypeManager::GetTypeNameFromTypeID(reward.RewardType),
                                   reward.ObjectId);
            continue;
        }
        const DailyStoreItemRollableMetaData* alternative = DailyCost(*item, 1);
        if (alternative && ((freeTaken && cost->CostType == Core::FreeGameObjectType::TypeID) ||
                            (adTaken && cost->CostType == Core::AdGameObjectType::TypeID)))
            cost = alternative;
        freeTaken = freeTaken || cost->CostType == Core::FreeGameObjectType::TypeID;
        adTaken = adTaken || cost->CostType == Core::AdGameObjectType::TypeID;
        offers.push_back({reward, cost->CostType, cost->CostValue});
    }

    // Free first, then ads, soft and hard currency; anything else last, each group in roll order.
    const auto rank = [](const DailyStoreItemData& offer) {
        constexpr int order[] = {Core::FreeGameObjectType::TypeID, Core::AdGameObjectType::TypeID,
                                 Core::SoftCurrencyGameObjectType::TypeID, Core::HardCurrencyGameObjectType::TypeID};
        return std::ranges::find(order, offer.CostType) - std::begin(order);
    };
    std::ranges::stable_sort(offers, {}, rank);
    return offers;
}

std::vector<DailyStoreItemData> ShopContent::GetDailyStoreItems(int dayAdjustment) {
    auto* manager = Korvex::ShopDailyItemsRollableManager::Instance();
    RollableTables::RollableTable* table = manager ? manager->GetTable("DailyItemsRoot") : nullptr;
    if (!table) return {};
    return RollDailyStoreItems(*table, DailySeed(Core::TimerManager::GetTime(), dayAdjustment));
}

double ShopContent::TimeToNextDailyStoreRefresh() {
    return Core::TimerManager::StartOfDay() + Core::TimerManager::SecondsPerDay - Core::TimerManager::GetTime();
}

}  // namespace Studio::Shop
