// Lets a building's floating marker take the taps that its building takes: its name opens it, its lock says when it
// opens, its beacon reveals it. The marker often floats over the sky or another roof, where a finger that aims at the
// name would otherwise meet nothing. On the marker's object, beside its `BuildingHeading`.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/component.h"

namespace Korvex::Buildings {

class BuildingHeadingTap : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<BuildingHeadingTap>&) {}

    void OnPointerClick(const Engine::PointerEvent& event) override;
};

}  // namespace Korvex::Buildings
