// Fills the item thumbnails under an object with a list of rewards, as the dungeon and act screens show them.
#pragma once

#include <vector>

#include "data/save/rewards/reward_data.h"

namespace Engine {
class SceneObject;
}

namespace Korvex::Map {

/// Clears every thumbnail under `root`, hidden ones too, then fills them in order until either list runs out.
void ShowRewardThumbnails(Engine::SceneObject* root, const std::vector<Studio::Data::Database::RewardData>& rewards);

}  // namespace Korvex::Map
