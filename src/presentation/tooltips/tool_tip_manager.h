#pragma once

#include "engine/scene/component.h"
#include "presentation/tooltips/i_tool_tip_manager.h"

namespace Studio::Presentation {

// TODO: a placeholder that shows no tooltips.
class ToolTipManager : public Engine::Component, public IToolTipManager {
public:
    bool PermitInput(Engine::SceneObject*) override { return true; }
    void Show(const std::string&, Engine::RectTransform*, Engine::Color, bool, bool,
              std::optional<std::string>) override {}
    void ShowFromWorldObject(const std::string&, const Engine::SceneObject&, float, Engine::Color,
                             const Engine::Camera*, bool, bool, std::optional<std::string>) override {}
    void CloseIfShowing() override {}
};

}  // namespace Studio::Presentation
