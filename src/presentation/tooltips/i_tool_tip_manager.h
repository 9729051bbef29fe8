#pragma once

namespace Engine {
class SceneObject;
}

namespace Studio::Presentation {

/// Shows one tooltip at a time. A scene service, reached as `CoreManager::ToolTip`.
class IToolTipManager {
public:
    virtual ~IToolTipManager() = default;

    /// Whether a tap on that object, or on nothing, may go on. Asking closes a tooltip that is shown.
    virtual bool PermitInput(Engine::SceneObject* target) = 0;
};

}  // namespace Studio::Presentation
