// Turns what happens in the game into analytics events. A component of the boot scene, and a game system.
// Event and parameter names are what the reports are built on, misspellings included.
#pragma once

#include "core/core_manager.h"
#include "data/save/rewards/i_reward_tracking.h"
#include "data/save/rewards/reward_data.h"
#include "platform/cloud/cloud_types.h"

namespace Studio::Core::ProjectSpecific {

ENGINE_ENUM(TrackingEvent, Invalid = -1, PlayerLevelUp, BattleFinish, GachaRoll, ItemSpent, ItemReceived,
            CharacterSpent, BuildingUpgraded, EncounterAttempted, LoopCompleted, RealMoneyPurchase, TutorialEvent,
            EndOfGameSelection);

}  // namespace Studio::Core::ProjectSpecific

namespace Studio::Analytics {

using Core::ProjectSpecific::TrackingEvent;

class AnalyticsSystem : public Engine::Component,
                        public Core::ICoreSystem<AnalyticsSystem>,
                        public Data::Database::IRewardTracking {
public:
    using RewardData = Data::Database::RewardData;
    using RewardSourceType = Data::Database::RewardSourceType;
    using TrackingParam = Platform::CloudFields::value_type;

    /// Switches collection on, if the version record allows it; until then events are dropped. Called again, it only
    /// follows a change of user.
    void Initialise();
    void InitialisePhaseTwo();

    void TrackRealMoneyPurchase(std::string itemID, RewardSourceType source);
    void TrackItemChanged(const RewardData& data) override;
    void TrackItemSpent(const RewardData& data);
    void TrackItemReceived(const RewardData& data);
    void TrackSpendCurrency(std::string lootType, int quantity, RewardSourceType source,
                            std::string sourceData) override;
    void TrackGainCurrency(std::string lootType, int quantity, RewardSourceType source,
                           std::string sourceData) override;
    void EventCustomMultipleParameters(TrackingEvent eventType, std::vector<TrackingParam> parameters);

protected:
    void OnWake() override;
    void OnDestroy() override;
    virtual int GetLevel() const { return 0; }

private:
    void Send(std::string eventName, std::vector<TrackingParam> parameters) const;
    static void AppendCohortParameters(std::vector<TrackingParam>& parameters);

    bool AnalyticsEnabled = false;
    std::string ReportedUserID;
};

}  // namespace Studio::Analytics
