// The collect marker of a building screen that pays a daily reward.
// TODO: the availability rule and the reward calculation, which the badges and the screens need; the marker itself,
// its claim and its presentation are still to come.
#pragma once

#include "core/time/timer_manager.h"
#include "data/save/rewards/reward_data.h"
#include "engine/scene/component.h"

namespace Korvex::Buildings {

class BuildingInitData;
struct BuildingConfig;

class BuildingCollectNotification : public Engine::Component {
public:
    /// Claimed before the start of today, and the building rewards are open.
    static bool CanCollect(const BuildingInitData& record);

    /// The reward a claim would give now in the current state's screen: new copies of the base rewards, changed by
    /// the level of the building's reward track.
    static std::vector<Studio::Data::Database::RewardData> CalculateRewards(const BuildingInitData& record,
                                                                            const BuildingConfig& config);
    /// The same in a named screen, with the day's draw given. In the caravan a draw below the level's value turns
    /// every basic contract premium; elsewhere the level's value is the quantity of every reward.
    static std::vector<Studio::Data::Database::RewardData> CalculateRewards(const BuildingInitData& record,
                                                                            const BuildingConfig& config,
                                                                            std::string_view state, int draw);
    /// From 0 to 99, the same for every player all through one UTC day.
    static int DailyDraw(Studio::Core::DateTime now);
};

}  // namespace Korvex::Buildings
