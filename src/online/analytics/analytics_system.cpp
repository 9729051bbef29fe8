/*
 * Turns rewards, currency changes and purchases into event names with parameter lists and logs
 * them through the platform's analytics. Every Track method ends in Send, which drops the event
 * while AnalyticsEnabled is false and otherwise adds the player's cohorts. Initialise sets that
 * flag, so it has to run before an event can get through; InitialisePhaseTwo then replaces the
 * first level of "0" with the one from GetLevel.
 */
#include "online/analytics/analytics_system.h"

#include "core/items/game_object_type.h"
#include "core/services/i_accounts_manager.h"
#include "data/content/i_content_layer.h"
#include "data/save/cohorts/cohort_data.h"
#include "data/save/i_database_manager.h"
#include "engine/base/text.h"
#include "platform/cloud/cloud.h"

namespace Studio::Analytics {
namespace {

using Core::CoreManager;
using Data::Database::RewardData;
using Data::Database::RewardSourceType;
using Platform::CloudFields;
using Platform::IAnalytics;

// A missing version record counts as a refusal.
bool IsAllowed() {
    return CoreManager::VersionToServer() && CoreManager::VersionToServer()->Analytics;
}

// Falls back to the number as text when there is no content layer, the id is 0 or no record is
// found: an unknown 42 is reported as "42".
std::string ItemID(const RewardData& data) {
    const auto* content = CoreManager::ContentLayer();
    const auto record = content && data.ObjectId != 0 ? content->GetDataRefBase(data.ObjectId) : std::nullopt;
    return record ? record->GetBaseContentDataObject()->ID : std::to_string(data.ObjectId);
}

CloudFields ItemParameters(const RewardData& data, int64_t quantity) {
    return {{"ID", ItemID(data)},
            {"Type", Core::GameObjectTypeManager::GetTypeNameFromTypeID(data.RewardType)},
            {"Quantity", quantity},
            {"Source", Engine::EnumName(data.TrackingSource)},
            {"SourceData", data.TrackingSourceData}};
}

// The sign is dropped, since the event name already tells a gain from a spend: -50 is sent as 50.
// The int64_t parameter widens the caller's int first, so even the smallest int has a positive
// counterpart.
CloudFields CurrencyParameters(std::string lootType, int64_t quantity, RewardSourceType source,
                               std::string sourceData) {
    if (sourceData.empty()) sourceData = Engine::EnumName(source);
    return {{IAnalytics::CurrencyNameParameter, std::move(lootType)},
            {IAnalytics::ValueParameter, std::abs(quantity)},
            {IAnalytics::ItemNameParameter, sourceData},
            {"source", Engine::EnumName(source)},
            {"sourceData", sourceData}};
}

}  // namespace

void AnalyticsSystem::OnWake() {
    CoreManager::RegisterCoreGameplaySystem<AnalyticsSystem>(this);
    CoreManager::Provide<Data::Database::IRewardTracking>(this);
}

void AnalyticsSystem::OnDestroy() {
    CoreManager::DeregisterCoreGameplaySystem<AnalyticsSystem>(this);
    CoreManager::Provide<Data::Database::IRewardTracking>(nullptr);
}

// The id is stored and compared in one step, so a repeated call for the same user ends before it
// touches the platform. A refusal by the version record comes earlier and leaves ReportedUserID
// alone, so a later call can still succeed.
void AnalyticsSystem::Initialise() {
    if (!IsAllowed()) return Engine::Log::Info("Analytics System NOT Initialising");
    const std::string userID = CoreManager::AccountsManager()->UserID();
    // A new player has no id of their own until the tutorial ends.
    if (std::exchange(ReportedUserID, userID) == userID) return;

    IAnalytics& analytics = Platform::Cloud().Analytics();
    // True for the first pass only; a later change of user must not put the level back to "0".
    const bool isFirst = !std::exchange(AnalyticsEnabled, true);
    if (isFirst) {
        Engine::Log::Info("Analytics System Initialising");
        analytics.SetCollectionEnabled(true);
    }
    analytics.SetUserId(userID);
    if (isFirst) analytics.SetUserProperty("Level", "0");
    analytics.SetUserProperty("AccountId", userID);
}

void AnalyticsSystem::InitialisePhaseTwo() {
    if (IsAllowed()) Platform::Cloud().Analytics().SetUserProperty("Level", std::to_string(GetLevel()));
}

void AnalyticsSystem::TrackRealMoneyPurchase(std::string itemID, RewardSourceType source) {
    EventCustomMultipleParameters(
        TrackingEvent::RealMoneyPurchase,
        {{"itemID", std::move(itemID)}, {"source", Engine::EnumName(source)}, {"level", std::to_string(GetLevel())}});
}

// Zero counts as spent: 3 gives ItemReceived with 3, -3 gives ItemSpent with 3, and 0 gives
// ItemSpent with 0.
void AnalyticsSystem::TrackItemChanged(const RewardData& data) {
    data.Quantity < 1 ? TrackItemSpent(data) : TrackItemReceived(data);
}

void AnalyticsSystem::TrackItemSpent(const RewardData& data) {
    EventCustomMultipleParameters(TrackingEvent::ItemSpent, ItemParameters(data, std::abs(int64_t{data.Quantity})));
}

void AnalyticsSystem::TrackItemReceived(const RewardData& data) {
    EventCustomMultipleParameters(TrackingEvent::ItemReceived, ItemParameters(data, data.Quantity));
}

void AnalyticsSystem::TrackSpendCurrency(std::string lootType, int quantity, RewardSourceType source,
                                         std::string sourceData) {
    Send(IAnalytics::SpendCurrencyEvent,
         CurrencyParameters(std::move(lootType), quantity, source, std::move(sourceData)));
}

void AnalyticsSystem::TrackGainCurrency(std::string lootType, int quantity, RewardSourceType source,
                                        std::string sourceData) {
    Send(IAnalytics::EarnCurrencyEvent,
         CurrencyParameters(std::move(lootType), quantity, source, std::move(sourceData)));
}

void AnalyticsSystem::EventCustomMultipleParameters(TrackingEvent eventType, std::vector<TrackingParam> parameters) {
    Send(Engine::EnumName(eventType), std::move(parameters));
}

void AnalyticsSystem::Send(std::string eventName, std::vector<TrackingParam> parameters) const {
    if (!AnalyticsEnabled) return;
    AppendCohortParameters(parameters);
    Platform::Cloud().Analytics().LogEvent(std::move(eventName), std::move(parameters));
}

// Adds one "Cohorts" parameter, each group as name_value with commas between, such as A_1,B_2.
// Without a database, a cohort record or groups the list stays as it was.
void AnalyticsSystem::AppendCohortParameters(std::vector<TrackingParam>& parameters) {
    const auto cohorts = CoreManager::DB() ? CoreManager::DB()->Get<Data::Database::CohortData>() : nullptr;
    if (!cohorts) return;
    std::vector<std::string> groups;
    for (const auto& entry : cohorts->Subs_)
        groups.push_back(entry->CohortName_.Value() + "_" + entry->CohortValue_.Value());
    if (!groups.empty()) parameters.emplace_back("Cohorts", Engine::Join(groups, ","));
}

}  // namespace Studio::Analytics
