#pragma once

#include "dialogue/i_dialogue_system.h"
#include "engine/scene/component.h"

namespace Korvex::Dialogue {

// TODO: a placeholder that runs no dialogues.
class ProjectDialogueSystem : public Engine::Component, public Studio::Dialogue::IDialogueSystem {
public:
    bool IsRunning() const override { return false; }
    void OnInput() override {}
};

}  // namespace Korvex::Dialogue
