// Displays for developers.
#pragma once

#include "core/scene_singleton.h"
#include "engine/async/task.h"

namespace Engine {
class Scene;
class Text;
}  // namespace Engine

namespace Studio::Core {

/// The frame time, in the top left corner of the screen, in white at a fiftieth of the screen's height. It starts
/// switched off.
class FPSDisplay : public SceneSingleton<FPSDisplay> {
public:
    static void Describe(Engine::Type<FPSDisplay>& type);

    void Toggle();

private:
    void OnUpdate() override;
    void FitToScreen();

    Engine::Ref<Engine::Text> Label;
    float SmoothedDeltaTime = 0.0f;
};

/// Fills a panel of labels with what is known of the device.
class DeviceInfoGetter : public Engine::Component {
public:
    static void Describe(Engine::Type<DeviceInfoGetter>& type);

    void UpdateInfo() const;

private:
    std::vector<Engine::Ref<Engine::Text>> Infos;
};

/// Opens a scene beside the running ones and closes it again, to watch what a load and an unload leave behind. What
/// nothing holds any more is freed with the scene.
class TestLoader : public Engine::Component {
public:
    static void Describe(Engine::Type<TestLoader>& type);

    /// Does nothing while the scene is open or opening.
    void LoadScene();
    /// A scene that is still opening closes as soon as it is open.
    void UnloadScene();

private:
    Engine::Task<> LoadSceneAsync();

    std::string Scene;
    Engine::Ref<Engine::Scene> Loaded;
    bool Loading = false;
    bool UnloadWhenLoaded = false;
};

}  // namespace Studio::Core
