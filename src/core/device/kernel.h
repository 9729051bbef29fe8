#pragma once

#include "core/device/device_profile.h"
#include "engine/scene/component.h"

namespace Studio::Core {

class DevicePerformanceEvaluator;

/// Launches the game: sets up input, profiles the device, and starts the root object. It must be the first component of
/// the first scene, because the others read the profile and the services as they wake.
class Kernel : public Engine::Component {
public:
    static void Describe(Engine::Type<Kernel>& type);

    /// New for every launch; it tells two devices on one account apart.
    static const std::string& SessionID();

    static DeviceMemoryLevel MemoryLevel();
    static DeviceGraphicsLevel DefaultGraphicsLevel();
    static DeviceGraphicsLevel GraphicsLevel();
    static DevicePowerProfile DefaultPowerProfile();
    static DevicePowerProfile PowerProfile();
    static void SetMemoryLevel(DeviceMemoryLevel level);
    static void SetGraphicsLevel(DeviceGraphicsLevel level);
    static void SetPowerProfile(DevicePowerProfile profile);

    static bool IsLowOnMemory() {
        return MemoryLevel() == DeviceMemoryLevel::Low || MemoryLevel() == DeviceMemoryLevel::UltraLow;
    }

    /// The one of the three that the graphics level in force asks for.
    template <class T>
    static const T& ForGraphicsLevel(const T& low, const T& medium, const T& high) {
        const DeviceGraphicsLevel level = GraphicsLevel();
        return level == DeviceGraphicsLevel::Low ? low : level == DeviceGraphicsLevel::Medium ? medium : high;
    }

    /// Applies the power profile.
    static void UpdateTargetFramerate();

    /// The camera that clears the screen behind the loading screen.
    static void SetKernelCameraEnabled(bool enabled);
    static void CleanupSplash();

private:
    void OnWake() override;
    void ProfileDevice();

    Engine::Ref<Core::DevicePerformanceEvaluator> DevicePerformanceEvaluator;
    Engine::Ref<Engine::SceneObject> SplashAnim;
};

}  // namespace Studio::Core
