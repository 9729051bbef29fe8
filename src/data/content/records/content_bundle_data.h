#pragma once

#include "core/feature.h"
#include "data/content/records/content_data_object.h"
#include "data/save/rewards/reward_data.h"
#include "engine/assets/asset_reference.h"

namespace Engine {
class Sprite;
}

namespace Studio::Data::Content {

struct BundleRollDataKV {
    static void Describe(Engine::Type<BundleRollDataKV>& type);

    std::string RollTableName;
    int RollCount = 0;
};

/// What a bundle holds and how it looks. Its address is the `ID` of the bundle's record.
class BundleSetData : public Engine::Asset {
public:
    static void Describe(Engine::Type<BundleSetData>& type);

    std::vector<Database::RewardData> Items;
    std::vector<BundleRollDataKV> RollData;
    Engine::AssetReferenceT<Engine::Sprite> SpriteReference;
};

/// A set of items for real money, offered for a while from a loop of the campaign on. If it has a `BundleSetData`, that
/// replaces the table's items, rolls and sprite.
class ContentBundleData : public ContentDataObject {
public:
    /// A reward as a table writes it: by field, with its ids as numbers.
    struct Item : Database::RewardData {
        static void Describe(Engine::Type<Item>& type);
        void Read(const Engine::DataNode& node, Engine::Reader& reader);
    };

    static void Describe(Engine::Type<ContentBundleData>& type);

    /// The items, marked as coming from the shop.
    std::vector<Database::RewardData> GetRewards() const;

    /// Each load takes one hold on the sprite, which any copy of the record can give back.
    Engine::Task<std::shared_ptr<Engine::Sprite>> LoadBGsprite() const;
    void ReleaseBGSprite() const;

    std::string ProductID;
    std::string CostString;
    Korvex::Feature FeatureRequired = Korvex::Feature::None;
    /// The background sprite's address.
    std::string SpriteRefGuid;
    std::vector<Item> Items;
    std::vector<BundleRollDataKV> RollData;
    int LoopIndex = 0;
    /// How long the offer runs, in seconds.
    int Expiry = 0;

private:
    Engine::Task<> OnPreProcess() override { return LoadSetData(); }
    Engine::Task<> LoadSetData();
};

}  // namespace Studio::Data::Content
