/*
 * Answers a tap on a 3D object by asking the tooltip manager to show its message at that object,
 * as seen through a stage camera. The services are fetched on every tap, and a missing one ends
 * the handler without a tooltip.
 */
#include "widgets/tool_tip_component_3d.h"

#include "core/core_manager.h"
#include "core/input_gate.h"
#include "core/services/i_tool_tip_manager.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "state/state_manager.h"
#include "widgets/i_stage_cameras.h"

namespace Korvex::Widgets {

using Studio::Core::CoreManager;

void ToolTipComponent3D::Describe(Engine::Type<ToolTipComponent3D>& type) {
    type.Extends<Studio::Presentation::ToolTipComponentBase>();
    type.Field("MessageKey", &ToolTipComponent3D::MessageKey, Engine::NameIn("Text"));
    type.Field("TextColor", &ToolTipComponent3D::TextColor);
}

void ToolTipComponent3D::OnPointerClick(const Engine::PointerEvent&) {
    const auto* gate = Studio::Core::EventSystemSingleton::Instance();
    if (!gate || !gate->IsEnabled() || Engine::Input().IsPointerOverInterface()) return;
    const auto* stages = CoreManager::Get<IStageCameras>();
    // Looked up by the current state's name at the time of the tap, so the camera follows a change
    // of state.
    const Engine::Camera* camera =
        stages ? stages->StageCamera(Studio::StateManagement::StateManager::CurrentState().Name()) : nullptr;
    auto* tooltips = CoreManager::ToolTip();
    if (!camera || !tooltips) return;
    tooltips->ShowFromWorldObject(MessageKey, Owner(), 0, TextColor, camera, true, false);
}

}  // namespace Korvex::Widgets
