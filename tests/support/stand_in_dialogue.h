#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/i_dialogue_system.h"
#include "engine/scene/component.h"

namespace Testing {

/// A dialogue service that shows nothing: it runs while told to, and keeps the ids it was asked to run.
class StandInDialogue : public Engine::Component, public Studio::Dialogue::IDialogueSystem {
public:
    void OnInput() override {}
    bool IsRunning() const override { return Running; }
    void RunDialogueManual(const std::string& dialogueID) override {
        Started.push_back(dialogueID);
        Running = true;
    }
    void RegisterCamera(Engine::Camera*) override {}
    void DeregisterCamera(Engine::Camera*) override {}
    Engine::Camera* GetCurrentCamera() const override { return nullptr; }
    void DialogueSkip() override {}
    void ForceStop() override {}
    bool IsBoxShown() const override { return Panel.has_value(); }
    std::optional<Engine::Rect> ShownPanelRect() const override { return Panel; }
    std::optional<Engine::Rect> DrawnPanelRect() const override { return Drawn ? Panel : std::nullopt; }
    std::optional<std::string> SpeakerNameKey(const std::string&) const override { return std::nullopt; }
    Engine::Task<std::shared_ptr<Engine::Sprite>> SpeakerPortraitAsync(std::string) override { co_return nullptr; }

    bool Running = true;
    std::vector<std::string> Started;
    /// Where its box stands on the screen, as if it showed one.
    std::optional<Engine::Rect> Panel;
    /// Whether that box is drawn yet, as a box is from its first word on.
    bool Drawn = true;
};

}  // namespace Testing
