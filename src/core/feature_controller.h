// Which features of the meta-game the player's progress through the campaign has opened. Every layer may ask; the map,
// which holds the campaign's save, puts the rules of its content in place as the game's types are registered
// (world/map/feature_unlocks.h).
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

/// What answers the two questions above.
class IUnlockRules {
public:
    virtual ~IUnlockRules() = default;
    /// By the player's save; without one, as for a player who has just begun.
    virtual bool IsUnlocked(Feature feature) const = 0;
    virtual bool IsUnlocked(Feature feature, const Map::MapData* map) const = 0;
};

/// Puts `rules` in place of any others; they must outlive every question. Until some are in place, as in a program
/// with no campaign, every feature is open.
void SetUnlockRules(const IUnlockRules* rules);

}  // namespace FeatureController
}  // namespace Korvex
