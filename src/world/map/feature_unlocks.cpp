/*
 * Decides whether a feature of the meta-game is open, from a table of rules and the campaign map
 * in the save. The table is loaded at the first question and shared from then on. A static object
 * registers itself with the feature controller, finds the player's map and hands each question to
 * the table, where the first rule that names the feature settles it.
 */
#include "world/map/feature_unlocks.h"

#include "core/core_manager.h"
#include "core/feature_controller.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/application/globals.h"
#include "engine/assets/asset_store.h"
#include "engine/base/log.h"
#include "engine/reflect/type.h"

namespace Korvex::Map {
namespace {

// A null map counts as loop 0, so a rule with Loop 0 opens even without a save. With Loop 2 and
// OrRegionComplete, a save in loop 1 fails the first test but opens once one region is complete.
bool Opens(const FeatureUnlock& rule, const MapData* map) {
    const int loop = map ? map->LoopIndex.Value() : 0;
    if (loop >= rule.Loop) return true;
    if (!map) return false;
    const bool byRegion = rule.OrRegionComplete &&
                          map->MapRegions.Find([](const MapRegionData& region) { return region.IsComplete.Value(); });
    const bool byEncounter =
        !rule.OrEncounterComplete.empty() && map->MapRegions.Find([&](const MapRegionData& region) {
            return region.CompletedEncounters.ContainsValue(rule.OrEncounterComplete);
        });
    return byRegion || byEncounter;
}

/// Loaded at the first question, and kept for the run.
const FeatureUnlocks* Unlocks() {
    auto& unlocks = Engine::Global<std::shared_ptr<const FeatureUnlocks>>();
    if (unlocks) return unlocks.get();
    unlocks = Engine::Assets().Get<FeatureUnlocks>(FeatureUnlocks::Address);
    if (unlocks) return unlocks.get();
    Engine::Log::Error("The feature unlock rules are missing at {}, so every feature is open", FeatureUnlocks::Address);
    // An empty table stands in, so callers get a valid pointer and the next question neither loads
    // nor logs again.
    unlocks = std::make_shared<FeatureUnlocks>();
    return unlocks.get();
}

}  // namespace

void FeatureUnlock::Describe(Engine::Type<FeatureUnlock>& type) {
    type.Field("Feature", &FeatureUnlock::Feature, Engine::Required);
    type.Field("Loop", &FeatureUnlock::Loop, Engine::Required);
    type.Field("OrRegionComplete", &FeatureUnlock::OrRegionComplete);
    type.Field("OrEncounterComplete", &FeatureUnlock::OrEncounterComplete);
}

void FeatureUnlocks::Describe(Engine::Type<FeatureUnlocks>& type) {
    type.Field("Rules", &FeatureUnlocks::Rules);
}

bool FeatureUnlocks::IsOpen(Korvex::Feature feature, const MapData* map) const {
    const auto rule = std::ranges::find(Rules, feature, &FeatureUnlock::Feature);
    return rule == Rules.end() || Opens(*rule, map);
}

int OpeningLoop(Korvex::Feature feature) {
    const auto& rules = Unlocks()->Rules;
    // Only the loop counts here; the feature may open earlier than this through a completed region
    // or encounter.
    const auto rule = std::ranges::find(rules, feature, &FeatureUnlock::Feature);
    return rule == rules.end() ? 0 : rule->Loop;
}

}  // namespace Korvex::Map

namespace Korvex::Map {
namespace {

/// The campaign's answer to the feature controller, by the rules above and the map in the player's save.
class MapUnlockRules final : public FeatureController::IUnlockRules {
public:
    MapUnlockRules() { FeatureController::SetUnlockRules(this); }

    bool IsUnlocked(Feature feature) const override {
        const auto* database = Studio::Core::CoreManager::DB();
        // The record stays held until the full expression ends, so the raw pointer is valid
        // throughout the call.
        return IsUnlocked(feature, database ? database->Get<MapData>().get() : nullptr);
    }

    bool IsUnlocked(Feature feature, const MapData* map) const override { return Unlocks()->IsOpen(feature, map); }
};

// In place from the start of the program, before any application asks: the rules keep nothing of their own.
const MapUnlockRules Rules;

}  // namespace
}  // namespace Korvex::Map
