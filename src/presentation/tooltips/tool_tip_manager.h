#pragma once

#include "engine/scene/component.h"
#include "presentation/tooltips/i_tool_tip_manager.h"

namespace Studio::Presentation {

// TODO: a placeholder that shows no tooltips.
class ToolTipManager : public Engine::Component, public IToolTipManager {
public:
    bool PermitInput(Engine::SceneObject*) override { return true; }
};

}  // namespace Studio::Presentation
