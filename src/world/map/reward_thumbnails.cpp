/*
 * Pairs thumbnails with rewards by position and does nothing without a root.
 */
#include "world/map/reward_thumbnails.h"

#include "engine/scene/scene_object.h"
#include "widgets/item_thumbnail.h"

namespace Korvex::Map {

void ShowRewardThumbnails(Engine::SceneObject* root, const std::vector<Studio::Data::Database::RewardData>& rewards) {
    if (!root) return;
    const auto thumbnails = root->GetComponentsInChildren<Widgets::ItemThumbnail>(Engine::Inactive::Include);
    for (auto* thumbnail : thumbnails) thumbnail->Clear();
    // With five thumbnails and three rewards the last two stay cleared; with three and five, the
    // last two rewards go unshown.
    for (size_t index = 0; index < rewards.size() && index < thumbnails.size(); ++index)
        thumbnails[index]->Populate(std::optional<Studio::Data::Database::ItemData>(rewards[index]));
}

}  // namespace Korvex::Map
