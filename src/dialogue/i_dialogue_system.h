#pragma once

namespace Studio::Dialogue {

/// Runs scripted dialogues. A scene service, reached as `CoreManager::Dialogue`.
class IDialogueSystem {
public:
    virtual ~IDialogueSystem() = default;

    virtual bool IsRunning() const = 0;

    /// Passes one tap or back press to the running dialogue.
    virtual void OnInput() = 0;
};

}  // namespace Studio::Dialogue
