// Turns a tap on a building into what its marker offers: where it is locked, a tooltip saying when it opens; where it
// waits to be revealed, its reveal; otherwise the flight into the building and the change to its screen. Beside the
// building's slot, on the object that carries its collider.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/component.h"

namespace Studio::StateManagement {
class StateChanger;
}

namespace Korvex::Buildings {

class BuildingSlot;

class BuildingCollider : public Engine::Component, public Engine::IPointerHandler, public Engine::IDragHandler {
public:
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent&) override { CanClick = false; }
    void OnPointerClick(const Engine::PointerEvent& event) override;
    /// What a tap on the building does, also when it lands on its marker.
    void Tap();

    /// A press began on the building and has not become a drag nor left it.
    bool CanClick = false;
    Engine::Vec2 MouseDownPos{0};

private:
    Engine::Task<> EnterAsync(Engine::Ref<Studio::StateManagement::StateChanger> changer,
                              Engine::Ref<BuildingSlot> slot);
    Engine::Task<> RevealAsync(Engine::Ref<BuildingSlot> slot);
    void ShowLockedTooltip(BuildingSlot& slot) const;
};

}  // namespace Korvex::Buildings
