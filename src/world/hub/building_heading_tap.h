// Lets a building's floating marker take the taps that its building takes: its name opens it, its lock says when it
// opens, its beacon reveals it. The marker often floats over the sky or another roof, where a finger that aims at the
// name would otherwise meet nothing; a finger held on it is held on the building. While pressed, the marker looks
// pressed as a button does. On the marker's object, beside its `BuildingHeading`.
#pragma once

#include "engine/input/pointer.h"
#include "engine/ui/widget.h"

namespace Korvex::Buildings {

class BuildingCollider;

class BuildingHeadingTap : public Engine::Widget, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<BuildingHeadingTap>&) {}

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;
    void Affect(Engine::WidgetState& state) const override;

private:
    /// The collider of the building that this marker floats over; null when none has it.
    BuildingCollider* Collider() const;
    void OnDisable() override { Pressed_ = false; }

    bool Pressed_ = false;
};

}  // namespace Korvex::Buildings
