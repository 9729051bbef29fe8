// The rewards service. It lives in the boot scene for the whole run.
#pragma once

#include "data/save/i_reward_receiver.h"
#include "data/save/rewards/reward_data.h"
#include "engine/scene/component.h"

namespace Studio::Data::Database {

class RewardReceiverBase : public Engine::Component, public IRewardReceiver {
public:
    Engine::Task<> ApplyRewards(std::vector<RewardData> rewards, bool writeToDB) override;
    std::vector<RewardData> MergeRewards(const std::vector<RewardData>& rewards) const override;

protected:
    virtual void ApplyReward(const RewardData& reward) = 0;
};

/// Changes the holdings in `CurrencyData`, and reports each change to analytics.
class RewardReceiver final : public RewardReceiverBase {
private:
    void ApplyReward(const RewardData& reward) override;
};

}  // namespace Studio::Data::Database
