/*
 * Applies rewards to the player's holdings, and merges reward lists without applying them.
 * `ApplyRewards` waits for the save, sends each reward through `ApplyReward`, and pushes once at
 * the end if asked. `ApplyReward` changes the currency data, then tells analytics, then counts
 * hard currency spent. The sign of the quantity decides between gain and payment throughout, while
 * the amounts handed on are positive or zero.
 */
#include "data/save/rewards/reward_receiver.h"

#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/player_data.h"
#include "data/save/rewards/i_reward_tracking.h"

namespace Studio::Data::Database {
namespace {

using namespace Core;

bool IsMoney(const RewardData& reward) {
    return reward.RewardType == SoftCurrencyGameObjectType::TypeID ||
           reward.RewardType == HardCurrencyGameObjectType::TypeID;
}

// Widened before `abs`, because the lowest int has no positive counterpart: -2147483648 becomes
// 2147483647 instead of overflowing.
int Magnitude(const RewardData& reward) {
    return Engine::Saturate(std::abs(int64_t{reward.Quantity}));
}

void Track(const RewardData& reward) {
    auto* analytics = CoreManager::Get<IRewardTracking>();
    // Tracking is optional: with no service the holdings have still been changed.
    if (!analytics) return;
    if (!IsMoney(reward)) return analytics->TrackItemChanged(reward);
    const std::string kind = GameObjectTypeManager::GetTypeNameFromTypeID(reward.RewardType) + "GameObjectType";
    if (reward.Quantity > 0) {
        analytics->TrackGainCurrency(kind, reward.Quantity, reward.TrackingSource, reward.TrackingSourceData);
    } else {
        analytics->TrackSpendCurrency(kind, Magnitude(reward), reward.TrackingSource, reward.TrackingSourceData);
    }
}

}  // namespace

// The list is taken by value because the coroutine may be suspended below, and a reference could
// outlive the caller's list.
Engine::Task<> RewardReceiverBase::ApplyRewards(std::vector<RewardData> rewards, bool writeToDB) {
    co_await CoreManager::DB()->LoadDataWaitHandle().WaitAsync();
    for (const RewardData& reward : rewards) {
        // An ignored kind is neither applied nor tracked, and logs nothing.
        if (reward.RewardType != IgnoreGameObjectType::TypeID) ApplyReward(reward);
    }
    // One push covers the whole list. When `writeToDB` is false, the changes stay unpushed here.
    if (writeToDB) CoreManager::DB()->PushDataChanges();
}

// Entries keep the order in which their type and object id first appear. Gains and costs net out:
// 5 and -2 of one item give 3, and an entry that comes to 0 stays in the list.
std::vector<RewardData> RewardReceiverBase::MergeRewards(const std::vector<RewardData>& rewards) const {
    std::vector<RewardData> merged;
    for (const RewardData& reward : rewards) {
        const auto same = std::ranges::find_if(merged, [&](const RewardData& entry) {
            return entry.RewardType == reward.RewardType && entry.ObjectId == reward.ObjectId;
        });
        if (same == merged.end()) {
            // Copies the item part alone, so source, metadata and expiry are dropped. Merged money
            // passed to `ApplyReward` would therefore log the empty-source error.
            merged.emplace_back(static_cast<const ItemData&>(reward), RewardSourceType::Invalid);
        } else {
            // Added in 64 bits and then clamped: 2000000000 and 500000000 give 2147483647, not a
            // negative number.
            same->Quantity = Engine::Saturate(int64_t{same->Quantity} + reward.Quantity);
        }
    }
    return merged;
}

void RewardReceiver::ApplyReward(const RewardData& reward) {
    // Tests the type that the lookup returns, not the raw id, and leaves before anything is
    // changed or tracked.
    if (GameObjectTypeManager::GetTypeFromTypeID(reward.RewardType).TypeID == InvalidGameObjectType::TypeID) {
        return Engine::Log::Error("Cannot apply reward of type InvalidGameObjectType");
    }

    const std::shared_ptr<CurrencyData> holdings = CoreManager::DB()->Get<CurrencyData>();
    // Zero counts as a payment, of magnitude 0.
    const bool isPayment = reward.Quantity < 1;
    if (isPayment) {
        holdings->RemoveCurrency(reward.RewardType, Magnitude(reward), reward.ObjectId);
    } else {
        holdings->AddCurrency(reward.RewardType, reward.Quantity, reward.ObjectId);
    }

    // Only a log entry: the holdings have already changed, and the reward is still tracked.
    if (IsMoney(reward) && reward.TrackingSource == RewardSourceType::Invalid) {
        Engine::Log::Error("Tracking reward source empty for soft or hard currency");
    }
    Track(reward);
    if (isPayment && reward.RewardType == HardCurrencyGameObjectType::TypeID) {
        // The stat grows by the positive amount, so a payment of -30 adds 30.
        CoreManager::DB()->Get<PlayerData>()->AddStat(PlayerStatType::HCSpent, Magnitude(reward));
    }
}

}  // namespace Studio::Data::Database
