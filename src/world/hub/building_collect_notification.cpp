#include "world/hub/building_collect_notification.h"

#include "core/feature_controller.h"
#include "core/time/timer_manager.h"
#include "world/hub/buildings/building_data.h"

namespace Korvex::Buildings {

bool BuildingCollectNotification::CanCollect(const BuildingInitData& record) {
    return record.LastDailyClaimTime.Value() < Studio::Core::TimerManager::StartOfDay() &&
           FeatureController::IsFeatureUnlocked(Feature::BuildingRewards);
}

}  // namespace Korvex::Buildings
