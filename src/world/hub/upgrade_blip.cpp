/*
 * Describes the upgrade panel's level marker and its effect to the engine, and turns the marker's
 * states off.
 */
#include "world/hub/upgrade_blip.h"

#include "engine/reflect/type.h"

namespace Korvex {

void UpgradeBlipVFX::Describe(Engine::Type<UpgradeBlipVFX>& type) {
    type.Field("Animator", &UpgradeBlipVFX::Animator);
    type.Action("ShowBlipChange", &UpgradeBlipVFX::ShowBlipChange);
}

void UpgradeBlip::Describe(Engine::Type<UpgradeBlip>& type) {
    type.Field("Locked", &UpgradeBlip::Locked);
    type.Field("Unlocked", &UpgradeBlip::Unlocked);
    type.Field("Next", &UpgradeBlip::Next);
    type.Field("BlipVFX", &UpgradeBlip::BlipVFX);
}

// Leaves no state showing, so the caller must then turn on the one that applies. A reference that
// was left unset is skipped.
void UpgradeBlip::Clear() {
    for (const auto& marker : {Locked, Unlocked, Next}) {
        if (marker) marker->SetActive(false);
    }
}

}  // namespace Korvex
