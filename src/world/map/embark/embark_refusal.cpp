/*
 * Hands a tap on a button that is not interactable to the MapKorvexSelect above it, and ignores
 * the tap when the button can be pressed or this component is inactive.
 */
#include "world/map/embark/embark_refusal.h"

#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "world/map/embark/map_korvex_select.h"

namespace Korvex::Map {

void EmbarkRefusal::Describe(Engine::Type<EmbarkRefusal>&) {}

void EmbarkRefusal::OnPointerClick(const Engine::PointerEvent&) {
    const auto* button = Owner().GetComponent<Engine::Button>();
    if (!IsActiveAndEnabled() || !button || button->IsInteractable()) return;
    if (const auto* selection = Owner().GetComponentInParent<MapKorvexSelect>()) selection->ExplainWhyNotReady();
}

}  // namespace Korvex::Map
