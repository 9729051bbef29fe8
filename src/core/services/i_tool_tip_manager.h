// The tool tip service as the framework and the features reach it; `ToolTipManager` fills it.
#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace Engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Studio::Presentation {

/// Shows one tooltip at a time. A scene service, reached as `CoreManager::ToolTip`.
class IToolTipManager {
public:
    virtual ~IToolTipManager() = default;

    /// Whether a tap on that object, or on nothing, may go on. Asking closes a tooltip that is shown.
    virtual bool PermitInput(Engine::SceneObject* target) = 0;
    /// Whether a press on a control that the player sees, a button beside the bubble, may go on. The bubble is put
    /// away at once and the press goes on, since a button that only closes a bubble reads as one that does nothing;
    /// only while the bubble opens is the press held back, as any tap is.
    virtual bool PermitPress(Engine::SceneObject* control) = 0;

    /// Above the target, or below it when there is no room. Ignored while another opens, shows or closes.
    virtual void Show(const std::string& message, Engine::RectTransform* target, Engine::Color color,
                      bool requireLocalisation, bool ignoreMaxWidth,
                      std::optional<std::string> spriteKey = std::nullopt) = 0;

    /// At the target's point as that camera sees it, raised by `yOffset` canvas units.
    virtual void ShowFromWorldObject(const std::string& message, const Engine::SceneObject& target, float yOffset,
                                     Engine::Color color, const Engine::Camera* cameraToUse, bool requireLocalisation,
                                     bool ignoreMaxWidth, std::optional<std::string> spriteKey = std::nullopt) = 0;

    /// Closes a tooltip that is fully open.
    virtual void CloseIfShowing() = 0;
};

}  // namespace Studio::Presentation
