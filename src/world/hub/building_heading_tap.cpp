/*
 * Passes the marker's pointer events to the collider of its building, so that a press on either
 * shares one state there, including the hold and its tooltip. Pressed_ serves only the marker's
 * own look.
 */
#include "world/hub/building_heading_tap.h"

#include "buildings/building_config.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/control.h"
#include "world/hub/building_collider.h"
#include "world/hub/building_slot.h"

namespace Korvex::Buildings {

BuildingCollider* BuildingHeadingTap::Collider() const {
    const auto* heading = Owner().GetComponent<BuildingHeading>();
    if (!heading) return nullptr;
    for (BuildingSlot* slot : Engine::Scenes().FindComponents<BuildingSlot>()) {
        // Null also when the slot has no collider, so each handler checks the result.
        if (slot->Heading.Get() == heading) return slot->Owner().GetComponent<BuildingCollider>();
    }
    return nullptr;
}

void BuildingHeadingTap::OnPointerDown(const Engine::PointerEvent& event) {
    Pressed_ = true;
    if (auto* collider = Collider()) collider->Press(event.Position);
}

void BuildingHeadingTap::OnPointerUp(const Engine::PointerEvent&) {
    Pressed_ = false;
    if (auto* collider = Collider()) collider->Release();
}

void BuildingHeadingTap::OnPointerExit(const Engine::PointerEvent&) {
    Pressed_ = false;
    // With CanClick cleared, OnUpdate shows no tooltip for the rest of this press.
    if (auto* collider = Collider()) collider->CanClick = false;
}

void BuildingHeadingTap::Affect(Engine::WidgetState& state) const {
    if (Pressed_) Engine::Control::LookPressed(state, Transform().ScreenRect(), Engine::Control::DefaultPressedScale);
}

void BuildingHeadingTap::OnPointerClick(const Engine::PointerEvent&) {
    // Goes straight to Tap, because the collider's OnPointerClick turns away a pointer that is
    // over the interface.
    if (auto* collider = Collider()) collider->Tap();
}

}  // namespace Korvex::Buildings
