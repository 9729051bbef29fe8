/*
 * Turns items and rewards from authored nodes or saved records into plain values, and works out
 * what a screen shows of them. An authored reward gives up its source first, and the rest is read
 * as an item. A saved one is copied field by field out of its database variables. Display data
 * comes from the content record if there is one, and the gaps are filled from the item's kind.
 */
#include "data/save/rewards/reward_data.h"

#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/items/item_titles.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "data/content/i_content_layer.h"
#include "data/save/records/inbox_data.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"

namespace Studio::Data::Database {

ItemMetadata ItemData::GetMetaData() const {
    ItemMetadata shown;
    // An id that finds no record leaves the default quality, and the title and description then
    // come from the kind, as for a plain item.
    if (ObjectId == 0) {
        shown.Quality = Core::ProjectGameObjectTypes::GetQualityForType(RewardType);
    } else if (const auto reference = Core::CoreManager::ContentLayer()->GetDataRefBase(ObjectId)) {
        const auto record = reference->GetBaseContentDataObject();
        shown = {record->InterfaceName, record->InterfaceDescription, record->Quality};
    }

    const std::string kind(Core::GameObjectTypeManager::GetTypeFromTypeID(RewardType).Name);
    // Without the titles service, an empty title stays empty.
    if (const auto* titles = Core::CoreManager::Get<Core::IItemTitles>(); titles && shown.Title.empty())
        shown.Title = titles->GetTitle(RewardType, Quantity, ObjectId);
    if (shown.Description.empty()) {
        // A kind named `Iron` looks up `TOOLTIP_RESOURCE_IRON`.
        shown.Description = Presentation::Localised("TOOLTIP_RESOURCE_" + Engine::ToUpper(kind));
    }
    return shown;
}

// `{Essence: 2, Item: EssenceLight}` sets the object id from `Item`, then the type and quantity 2
// from `Essence`, in whichever order they stand.
void ItemData::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    if (!reader.ExpectMap(node)) return;
    int kinds = 0;
    for (const Engine::DataNode& entry : node.Items) {
        if (entry.Key == "Item") {
            // Only the hash is kept, so the checker must be given the name here, while the text is
            // still at hand.
            ObjectId = Core::CoreUtilities::To32BitFnv1aHash(entry.Text);
            if (reader.Checker()) reader.Checker()->ExpectName("ContentID", entry);
            continue;
        }
        Core::GameObjectTypeName kind;
        kind.Read(Engine::DataNode::Scalar(entry.Key, entry.Place), reader);
        RewardType = kind;
        reader.Read(Quantity, entry);
        ++kinds;
    }
    // `{Iron: 5, Mithril: 2}` counts two kinds and a lone `Item` none. Both are errors, yet the
    // fields keep what was read last, here Mithril and 2.
    if (kinds != 1) reader.Error(node, "expected one kind and its amount, as in {Iron: 5}");
}

RewardData::RewardData(int rewardType, int quantity, RewardSourceType source, std::string sourceData)
    : RewardData(ItemData{rewardType, 0, quantity}, source, std::move(sourceData)) {}

RewardData::RewardData(const ItemData& item, RewardSourceType source, std::string sourceData)
    : ItemData(item), TrackingSource(source), TrackingSourceData(std::move(sourceData)) {}

RewardData RewardData::FromDBObject(const PlayerRewardData& data) {
    RewardData reward(ItemData{data.RewardType.Value(), data.ObjectId.Value(), data.Quantity.Value()},
                      data.TrackingSource.Value(), data.TrackingSourceData.Value());
    // No constructor takes the expiry or the metadata, so they are set afterwards.
    reward.ExpirationTime = data.ExpirationTime.Value();
    reward.RewardMetaData = data.RewardMetaData.Value();
    return reward;
}

bool RewardData::IsExpired() const {
    // At the very second of expiry the reward is still good; only a later time counts.
    return Core::TimerManager::GetTime() > ExpirationTime;
}

void RewardData::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    // Works on a copy, since `Source` has to be taken out: left in, `ItemData::Read` would count
    // it as a second kind.
    Engine::DataNode item = node;
    if (const Engine::DataNode source = item.Take("Source"); !source.IsNull()) {
        Engine::ReadValue(TrackingSource, source, reader);
    }
    ItemData::Read(item, reader);
}

}  // namespace Studio::Data::Database
