// A model in a mini scene that opens its message as a tooltip at its own point when it is tapped: a hero on the
// inspection stage, a building's piece in the town.
#pragma once

#include "engine/input/pointer.h"
#include "presentation/tooltips/tool_tip_components.h"

namespace Korvex::Widgets {

class ToolTipComponent3D : public Studio::Presentation::ToolTipComponentBase, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<ToolTipComponent3D>& type);

    /// Only while input is let through and the finger is not on the interface; through the camera of the current
    /// state's mini scene, and not at all without one.
    void OnPointerClick(const Engine::PointerEvent& event) override;

    std::string MessageKey;
    Engine::Color TextColor{1};
};

}  // namespace Korvex::Widgets
