#include "world/hub/building_collect_notification.h"

#include "core/core_utilities.h"
#include "core/feature_controller.h"
#include "engine/base/random.h"
#include "state/state_manager.h"
#include "world/hub/buildings/building_config.h"
#include "world/hub/buildings/building_data.h"

namespace Korvex::Buildings {

namespace Db = Studio::Data::Database;
namespace CoreUtilities = Studio::Core::CoreUtilities;

bool BuildingCollectNotification::CanCollect(const BuildingInitData& record) {
    return record.LastDailyClaimTime.Value() < Studio::Core::TimerManager::StartOfDay() &&
           FeatureController::IsFeatureUnlocked(Feature::BuildingRewards);
}

std::vector<Db::RewardData> BuildingCollectNotification::CalculateRewards(const BuildingInitData& record,
                                                                          const BuildingConfig& config) {
    const std::string state = Studio::StateManagement::StateManager::CurrentState().Name();
    return CalculateRewards(record, config, state, DailyDraw(Studio::Core::TimerManager::UtcNow()));
}

std::vector<Db::RewardData> BuildingCollectNotification::CalculateRewards(const BuildingInitData& record,
                                                                          const BuildingConfig& config,
                                                                          std::string_view state, int draw) {
    std::vector<Db::RewardData> rewards = config.BaseDailyRewards;
    const auto entry = record.Upgrades.TryGetValue(Engine::EnumName(config.RewardUpgradeType));
    const UpgradeConfig* track = config.GetUpgrade(config.RewardUpgradeType);
    if (!entry || !track) return rewards;
    const int level = entry->UpgradeIndex.Value() - 1;
    if (level < 0 || level >= std::ssize(track->Data)) return rewards;
    const int value = track->Data[static_cast<size_t>(level)].IntValue;

    if (state != "Caravan") {
        for (Db::RewardData& reward : rewards) reward.Quantity = value;
        return rewards;
    }
    constexpr int basic = CoreUtilities::To32BitFnv1aHash("GachaContractBasic");
    constexpr int premium = CoreUtilities::To32BitFnv1aHash("GachaContractPremium");
    if (draw >= value) return rewards;
    for (Db::RewardData& reward : rewards) {
        if (reward.ObjectId == basic) reward.ObjectId = premium;
    }
    return rewards;
}

int BuildingCollectNotification::DailyDraw(Studio::Core::DateTime now) {
    // The seed is the day's midnight in 100-nanosecond ticks from the year 1, its two halves folded together.
    const auto midnight = std::chrono::floor<std::chrono::days>(now);
    const int64_t unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(midnight.time_since_epoch()).count();
    const auto ticks = static_cast<uint64_t>(
        (unixSeconds + static_cast<int64_t>(Studio::Core::TimerManager::UnixEpoch)) * 10'000'000LL);
    const auto seed = static_cast<int32_t>(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
    Engine::Random random(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    return random.Range(0, 100);
}

}  // namespace Korvex::Buildings
