#include "world/hub/building_heading_tap.h"

#include "buildings/building_config.h"
#include "engine/scene/world.h"
#include "world/hub/building_collider.h"
#include "world/hub/building_slot.h"

namespace Korvex::Buildings {

void BuildingHeadingTap::OnPointerClick(const Engine::PointerEvent&) {
    const auto* heading = Owner().GetComponent<BuildingHeading>();
    if (!heading) return;
    for (BuildingSlot* slot : Engine::Scenes().FindComponents<BuildingSlot>()) {
        if (slot->Heading.Get() != heading) continue;
        if (auto* collider = slot->Owner().GetComponent<BuildingCollider>()) collider->Tap();
        return;
    }
}

}  // namespace Korvex::Buildings
