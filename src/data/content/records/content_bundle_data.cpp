/*
 * Describes bundle rows and their set assets to the reader, and lets a set override what the table
 * row says. LoadSetData runs as the last step of the record's PreProcess, so GetRewards should be
 * called after that to see the final items. The background sprite is loaded and released
 * separately, by the address that the same step may have replaced.
 */
#include "data/content/records/content_bundle_data.h"

#include "engine/assets/asset_store.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"

namespace Studio::Data::Content {

void BundleRollDataKV::Describe(Engine::Type<BundleRollDataKV>& type) {
    type.Field("RollTableName", &BundleRollDataKV::RollTableName);
    type.Field("RollCount", &BundleRollDataKV::RollCount);
}

void BundleSetData::Describe(Engine::Type<BundleSetData>& type) {
    type.Field("Items", &BundleSetData::Items);
    type.Field("RollData", &BundleSetData::RollData);
    type.Field("SpriteReference", &BundleSetData::SpriteReference);
}

void ContentBundleData::Item::Describe(Engine::Type<Item>& type) {
    type.Field("RewardType", &Item::RewardType);
    type.Field("ObjectId", &Item::ObjectId);
    type.Field("Quantity", &Item::Quantity);
    type.Field("ExpirationTime", &Item::ExpirationTime);
    type.Field("RewardMetaData", &Item::RewardMetaData);
}

// Reads by Item's own field list above, with the described names as the row's fields.
void ContentBundleData::Item::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    reader.ReadFields(Engine::TypeOf<Item>(), this, node);
}

void ContentBundleData::Describe(Engine::Type<ContentBundleData>& type) {
    type.Extends<ContentDataObject>();
    type.Field("ProductID", &ContentBundleData::ProductID);
    type.Field("CostString", &ContentBundleData::CostString);
    type.Field("FeatureRequired", &ContentBundleData::FeatureRequired);
    type.Field("SpriteRefGuid", &ContentBundleData::SpriteRefGuid);
    type.Field("Items", &ContentBundleData::Items);
    type.Field("RollData", &ContentBundleData::RollData);
    type.Field("LoopIndex", &ContentBundleData::LoopIndex);
    type.Field("Expiry", &ContentBundleData::Expiry);
}

Engine::Task<> ContentBundleData::LoadSetData() {
    const std::shared_ptr<BundleSetData> set = co_await Engine::Assets().LoadAsync<BundleSetData>(ID);
    // Leaves before anything is cleared, so a row without a set keeps its table values.
    if (!set) co_return;
    SpriteRefGuid = set->SpriteReference.Address();
    // The set replaces the list and does not extend it: three table items and a set of two leave
    // two.
    Items.clear();
    for (const Database::RewardData& item : set->Items) Items.push_back({item});
    RollData = set->RollData;
    // Items, rolls and address are copied by now, so the record needs nothing more from the asset.
    Engine::Assets().Release(ID);
}

std::vector<Database::RewardData> ContentBundleData::GetRewards() const {
    // Copies the base part of each item, so the shop marks below do not touch the record itself.
    std::vector<Database::RewardData> rewards(Items.begin(), Items.end());
    for (Database::RewardData& reward : rewards) {
        reward.TrackingSource = Database::RewardSourceType::Shop;
        reward.TrackingSourceData = InterfaceName;
    }
    return rewards;
}

Engine::Task<std::shared_ptr<Engine::Sprite>> ContentBundleData::LoadBGsprite() const {
    return Engine::Assets().LoadAsync<Engine::Sprite>(SpriteRefGuid);
}

// The release goes by address, so SpriteRefGuid must not change between a load and its release.
void ContentBundleData::ReleaseBGSprite() const {
    Engine::Assets().Release(SpriteRefGuid);
}

}  // namespace Studio::Data::Content
