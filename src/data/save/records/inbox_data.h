// The saved inbox: messages, and the rewards attached to them.
#pragma once

#include "data/save/database_object.h"
#include "data/save/rewards/reward_data.h"

namespace Studio::Data::Database {

/// `Global` is a broadcast that has been copied into the player's inbox.
ENGINE_ENUM(InboxMessageType, Global, Local);
ENGINE_ENUM(InboxMessageSubType, System, Player);

/// A stored `RewardData`.
class PlayerRewardData : public DatabaseObjectVariableGeneric<PlayerRewardData> {
public:
    static std::shared_ptr<PlayerRewardData> FromRewardData(const RewardData& data);

    bool IsExpired() const { return RewardData::FromDBObject(*this).IsExpired(); }

    DatabaseObjectVariable<int> RewardType{this, "_RewardType"};
    DatabaseObjectVariable<int> Quantity{this, "_Quantity"};
    DatabaseObjectVariable<int> ObjectId{this, "_ObjectId"};
    DatabaseObjectVariable<double> ExpirationTime{this, "_ExpirationTime"};
    DatabaseObjectVariable<std::string> RewardMetaData{this, "_RewardMetaData"};
    DatabaseObjectVariable<RewardSourceType> TrackingSource{this, "_TrackingSource"};
    DatabaseObjectVariable<std::string> TrackingSourceData{this, "_TrackingSourceData"};
};

class MessageData : public DatabaseObjectVariableGeneric<MessageData> {
public:
    int RewardCount() const { return Rewards.OccupiedCount(); }

    DatabaseObjectVariable<std::string> Title{this, "Title"};
    DatabaseObjectVariable<std::string> Message{this, "Message"};
    /// In milliseconds since 1970, UTC.
    DatabaseObjectVariable<double> Timestamp{this, "Timestamp"};
    DatabaseObjectVariable<bool> Read{this, "Read"};
    DatabaseObjectVariable<InboxMessageType> Type{this, "Type"};
    DatabaseObjectVariable<InboxMessageSubType> SubType{this, "SubType"};
    DatabaseVariableList<PlayerRewardData> Rewards{this, "Rewards"};
};

class ReceivedGlobalMessage : public DatabaseObjectVariableGeneric<ReceivedGlobalMessage> {
public:
    DatabaseObjectVariable<std::string> ID{this, "ID"};
};

class InboxData : public DatabaseObjectBase {
public:
    int TotalMessages() const { return Messages.Count(); }

    /// A message that still holds a reward counts as unread.
    int UnreadMessages() const;

    DatabaseObjectVariableDictionary<MessageData> Messages{this, "Messages"};
    /// The broadcasts that have already been copied into `Messages`.
    DatabaseVariableList<ReceivedGlobalMessage> ReceivedGlobalMessageIDs{this, "ReceivedGlobalMessageIDs"};
};

/// The broadcasts to all players.
class GlobalInboxData : public GlobalDatabaseObject {
public:
    DatabaseObjectVariableDictionary<MessageData> Messages{this, "Messages"};
};

}  // namespace Studio::Data::Database
