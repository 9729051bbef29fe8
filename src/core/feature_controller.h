// Which features of the meta-game the player's progress through the campaign has opened. Every layer may ask; the map,
// which holds the campaign's save, answers by the rules of its content (world/map/feature_unlocks.h).
#pragma once

#include "core/feature.h"

namespace Korvex {

namespace Map {
class MapData;
}

namespace FeatureController {

/// Before the save has loaded it answers as for a player who has just begun.
bool IsFeatureUnlocked(Feature feature);
bool IsFeatureUnlocked(Feature feature, const Map::MapData* map);

}  // namespace FeatureController
}  // namespace Korvex
