#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Studio::Core {

/// The progress bar of the boot scene. It eases towards its target, so that steps which end in jumps look continuous.
class LoadingScreen : public Engine::Component {
public:
    static void Describe(Engine::Type<LoadingScreen>& type);

    void Show();

    /// Also switches the kernel's camera off.
    void Hide();

    /// Leaves the backdrop, without the game's name on it: a prompt over the screen names the game in its own banner.
    void HideContent();

    /// `percent` is from 0 to 1. Only a forced call moves the bar backwards, or at once.
    void Progress(float percent, bool force = false);

    void SetUserID(std::string shownId);
    void CopyUIDToClipboard() const;

    /// In whole bars per second.
    float Speed = 0.9f;
    float CurrentProgressAmount = 0.0f;
    float TargetProgressAmount = 0.0f;

private:
    void OnUpdate() override;
    void ShowContent(bool shown);

    Engine::Ref<Engine::SceneObject> ContentRoot;
    /// The game's name and emblem on the picture.
    Engine::Ref<Engine::SceneObject> Title;
    Engine::Ref<Engine::Text> UserID;
    /// The id with its label, shown once there is an id.
    Engine::Ref<Engine::SceneObject> UserIDRow;
    Engine::Ref<Engine::Text> ProgressText;
    Engine::Ref<Engine::Slider> ProgressSlider;
};

}  // namespace Studio::Core
