// Displays for developers.
#pragma once

#include "core/scene_singleton.h"

namespace Engine {
class Text;
}

namespace Studio::Core {

/// The frame time, in a corner of the screen. It starts switched off.
class FPSDisplay : public SceneSingleton<FPSDisplay> {
public:
    static void Describe(Engine::Type<FPSDisplay>& type);

    void Toggle();

private:
    void OnUpdate() override;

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

}  // namespace Studio::Core
