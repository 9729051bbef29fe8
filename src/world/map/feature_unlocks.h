// When the features of the meta-game open, as content gives it: a campaign loop, or something done earlier in the
// campaign. The feature controller reads the one table at `FeatureUnlocks::Address`.
#pragma once

#include "core/feature.h"
#include "engine/assets/asset.h"

namespace Korvex::Map {

class MapData;

/// A feature opens from the loop `Loop` on, or before that once any region is complete (`OrRegionComplete`) or once
/// any region has completed the encounter `OrEncounterComplete`.
struct FeatureUnlock {
    static void Describe(Engine::Type<FeatureUnlock>& type);

    Korvex::Feature Feature = Korvex::Feature::None;
    int Loop = 0;
    bool OrRegionComplete = false;
    std::string OrEncounterComplete;
};

class FeatureUnlocks : public Engine::Asset {
public:
    static constexpr const char* Address = "Campaign/FeatureUnlocks";

    static void Describe(Engine::Type<FeatureUnlocks>& type);

    /// A feature that no rule names is always open. Without a save the player is in the first loop.
    bool IsOpen(Korvex::Feature feature, const MapData* map) const;

    std::vector<FeatureUnlock> Rules;
};

/// The loop from which the feature opens by the campaign alone: 0 for one that no rule names.
int OpeningLoop(Korvex::Feature feature);

}  // namespace Korvex::Map
