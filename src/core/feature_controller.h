// Which features of the meta-game the player's progress through the campaign has opened.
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
