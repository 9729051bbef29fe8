#pragma once

#include <string>

#include "dialogue/i_dialogue_system.h"
#include "engine/scene/component.h"

namespace Testing {

/// A dialogue service that does nothing, and runs while told to.
class StandInDialogue : public Engine::Component, public Studio::Dialogue::IDialogueSystem {
public:
    void OnInput() override {}
    bool IsRunning() const override { return Running; }
    void RunDialogueManual(const std::string&) override {}
    void RegisterCamera(Engine::Camera*) override {}
    void DeregisterCamera(Engine::Camera*) override {}
    Engine::Camera* GetCurrentCamera() const override { return nullptr; }
    void DialogueSkip() override {}
    void ForceStop() override {}

    bool Running = true;
};

}  // namespace Testing
