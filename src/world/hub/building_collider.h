// Turns a tap on a building into what its marker offers: where it is locked, a tooltip saying when it opens; where it
// waits to be revealed, its reveal; otherwise the flight into the building and the change to its screen. A finger held
// on a locked building shows when it opens for as long as it stays down, so that the next tap is the player's own.
// Beside the building's slot, on the object that carries its collider.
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
    void OnPointerDown(const Engine::PointerEvent& event) override { Press(event.Position); }
    void OnPointerUp(const Engine::PointerEvent&) override { Release(); }
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent&) override { CanClick = false; }
    void OnPointerClick(const Engine::PointerEvent& event) override;
    void OnUpdate() override;

    /// A press on the building or on its marker, and its end, wherever that is.
    void Press(Engine::Vec2 position);
    void Release();
    /// What a tap on the building does, also when it lands on its marker: nothing after a hold that has shown the
    /// locked building's tooltip, which went with the finger.
    void Tap();

    /// A press began on the building and has not become a drag nor left it.
    bool CanClick = false;
    Engine::Vec2 MouseDownPos{0};

private:
    bool IsLocked() const;

    bool Down_ = false;
    double PressTime_ = 0;
    /// The press now or last held showed the tooltip.
    bool HeldTooltip_ = false;

    Engine::Task<> EnterAsync(Engine::Ref<Studio::StateManagement::StateChanger> changer,
                              Engine::Ref<BuildingSlot> slot);
    Engine::Task<> RevealAsync(Engine::Ref<BuildingSlot> slot);
    void ShowLockedTooltip(BuildingSlot& slot) const;
    /// Says, once a building has risen, that a tap on it now goes in.
    /// Whether it was said.
    static bool SayItIsOpen(const std::string& state);
};

}  // namespace Korvex::Buildings
