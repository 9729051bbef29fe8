// The records in which items, gains and payments travel.
#pragma once

#include "core/items/quality.h"
#include "engine/base/object.h"

namespace Engine {
struct DataNode;
class Reader;
}  // namespace Engine

namespace Studio::Data::Database {

class PlayerRewardData;

// Saves store the numbers, and analytics is sent the names.
ENGINE_ENUM(RewardSourceType, Invalid, CurrencyConversion, Shop, Gacha, Crematorium, DailyReward, BuildingUpgrade,
            Forge, Guild, Cheat, Encounter, NEC, MessagingTool, BundleModal, NameChange, DailyLogin, SaveUpgrade, Lore,
            EndOfAct, Dialogue);

/// What a screen shows of an item.
struct ItemMetadata {
    std::string Title;
    std::string Description;
    Korvex::Quality Quality = Korvex::Quality::OneStar;
};

/// Authored as `{Iron: 5}`, or for a content record as `{Essence: 2, Item: EssenceLight}`.
struct ItemData {
    ItemMetadata GetMetaData() const;

    void Read(const Engine::DataNode& node, Engine::Reader& reader);
    bool operator==(const ItemData&) const = default;

    /// The kind's type id.
    int RewardType = 0;
    /// The hash id of the content record; 0 when the kind says it all.
    int ObjectId = 0;
    /// Negative in a cost.
    int Quantity = 0;
};

/// Authored like an item, with an optional `Source: Encounter`.
struct RewardData : ItemData {
    RewardData() = default;
    RewardData(int rewardType, int quantity, RewardSourceType source = RewardSourceType::Invalid,
               std::string sourceData = {});
    RewardData(const ItemData& item, RewardSourceType source, std::string sourceData = {});

    static RewardData FromDBObject(const PlayerRewardData& data);

    /// Also true when no expiry was ever set.
    bool IsExpired() const;

    void Read(const Engine::DataNode& node, Engine::Reader& reader);
    bool operator==(const RewardData&) const = default;

    /// In clock seconds.
    double ExpirationTime = 0.0;
    std::string RewardMetaData;
    RewardSourceType TrackingSource = RewardSourceType::Invalid;
    std::string TrackingSourceData;
};

}  // namespace Studio::Data::Database
