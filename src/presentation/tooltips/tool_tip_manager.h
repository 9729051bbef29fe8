// The tooltip service: one bubble at a time, opened for an interface target or a point in a 3D scene, closed by the
// next tap and by every change of state. One component on the boot scene.
#pragma once

#include "core/services/i_tool_tip_manager.h"
#include "engine/assets/template.h"
#include "engine/async/cancellation.h"
#include "presentation/tooltips/tool_tip.h"
#include "state/listener_handler_component.h"

namespace Engine {
class Canvas;
}

namespace Studio::Presentation {

class ToolTipManager : public StateManagement::ListenerHandlerComponent,
                       public IToolTipManager,
                       public StateManagement::IStateHandler<StateManagement::State::All> {
public:
    static void Describe(Engine::Type<ToolTipManager>& type);

    bool PermitInput(Engine::SceneObject* obj) override;
    bool PermitPress(Engine::SceneObject* control) override;
    void Show(const std::string& message, Engine::RectTransform* target, Engine::Color color, bool requireLocalisation,
              bool ignoreMaxWidth, std::optional<std::string> spriteKey = std::nullopt) override;
    void ShowFromWorldObject(const std::string& message, const Engine::SceneObject& target, float yOffset,
                             Engine::Color color, const Engine::Camera* cameraToUse, bool requireLocalisation,
                             bool ignoreMaxWidth, std::optional<std::string> spriteKey) override;
    void CloseIfShowing() override;
    /// Closes the tooltip once it has finished opening, for a finger that lifts while the bubble still grows. Not
    /// awaited by the holds that use it.
    Engine::Task<> CloseOnceOpenedAsync();
    /// Opening, showing or closing.
    bool IsOpen() const { return IsShowing || IsOpening || IsClosing; }

    void OnExitState(StateManagement::State::All, StateManagement::StateType) override;

    bool IsShowing = false;
    bool IsOpening = false;
    bool IsClosing = false;
    /// Null until the first tooltip.
    ToolTip* CurrentToolTip() const { return CurrentToolTip_.Get(); }

private:
    void Open(std::string message, ToolTip::Corners corners, Engine::Color color, bool requireLocalisation,
              bool ignoreMaxWidth, std::optional<std::string> spriteKey);
    Engine::Task<> OpenAsync(std::string message, ToolTip::Corners corners, Engine::Color color, bool ignoreMaxWidth,
                             std::optional<std::string> spriteKey);
    Engine::Task<> CloseAsync();
    void ForceClose();
    void InitialiseInstance();

    Engine::Ref<Engine::Canvas> Canvas;
    Engine::Ref<Engine::SceneObject> ScreenBounds;
    std::shared_ptr<Engine::Template> ToolTipTemplate;
    Engine::Ref<ToolTip> CurrentToolTip_;
    std::optional<Engine::CancellationSource> OpeningCancellationTokenSource;
    std::optional<Engine::CancellationSource> ClosingCancellationTokenSource;
};

}  // namespace Studio::Presentation
