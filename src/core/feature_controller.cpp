#include "core/feature_controller.h"

namespace Korvex::FeatureController {
namespace {

// One set of rules for the process: they keep no state of their own, so a relaunched application asks the same.
const IUnlockRules*& Rules() {
    static const IUnlockRules* rules = nullptr;
    return rules;
}

}  // namespace

bool IsFeatureUnlocked(Feature feature) {
    const IUnlockRules* rules = Rules();
    return !rules || rules->IsUnlocked(feature);
}

bool IsFeatureUnlocked(Feature feature, const Map::MapData* map) {
    const IUnlockRules* rules = Rules();
    return !rules || rules->IsUnlocked(feature, map);
}

void SetUnlockRules(const IUnlockRules* rules) {
    Rules() = rules;
}

}  // namespace Korvex::FeatureController
