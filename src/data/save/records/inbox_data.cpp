/*
 * Copies a reward into its saved form, and counts the messages that still need the player's
 * attention.
 */
#include "data/save/records/inbox_data.h"

namespace Studio::Data::Database {

std::shared_ptr<PlayerRewardData> PlayerRewardData::FromRewardData(const RewardData& data) {
    auto stored = std::make_shared<PlayerRewardData>();
    stored->RewardType.SetValue(data.RewardType);
    stored->Quantity.SetValue(data.Quantity);
    stored->ObjectId.SetValue(data.ObjectId);
    stored->ExpirationTime.SetValue(data.ExpirationTime);
    // Setting marks a text as set, so even an empty one is stored as "" rather than null.
    stored->RewardMetaData.SetValue(data.RewardMetaData);
    stored->TrackingSource.SetValue(data.TrackingSource);
    stored->TrackingSourceData.SetValue(data.TrackingSourceData);
    return stored;
}

int InboxData::UnreadMessages() const {
    // One unread message, one read with a reward left and one read without give 2.
    return static_cast<int>(std::ranges::count_if(
        Messages.Values(), [](const auto& message) { return !message->Read.Value() || message->RewardCount() > 0; }));
}

}  // namespace Studio::Data::Database
