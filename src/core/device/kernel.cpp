/*
 * Starts the game: waking fills one launch-wide record with the device's levels, applies the frame
 * rate and then sets the core manager going. The static accessors read and write that record, so
 * they need no Kernel at hand, but until the device is profiled the levels read Medium. For
 * graphics and power the record keeps the device's own level beside the one in force, which a
 * preference may override.
 */
#include "core/device/kernel.h"

#include "core/core_manager.h"
#include "core/device/device_performance_evaluator.h"
#include "core/input_gate.h"
#include "engine/application/application.h"
#include "engine/application/device_power.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "platform/crypto.h"

namespace Studio::Core {
namespace {

struct Launch {
    std::string SessionID = Platform::Crypto::NewGuid();
    DeviceMemoryLevel MemoryLevel = DeviceMemoryLevel::Medium;
    DeviceGraphicsLevel DefaultGraphicsLevel = DeviceGraphicsLevel::Medium;
    DeviceGraphicsLevel GraphicsLevel = DeviceGraphicsLevel::Medium;
    DevicePowerProfile DefaultPowerProfile = DevicePowerProfile::Medium;
    DevicePowerProfile PowerProfile = DevicePowerProfile::Medium;
    Engine::Ref<Engine::Camera> KernelCamera;
    Engine::Ref<Engine::SceneObject> StaticSplash;
};

Launch& ThisLaunch() {
    return Engine::Global<Launch>();
}

template <class Level>
Level WithOverride(std::string_view preference, Level deviceDefault) {
    return static_cast<Level>(Engine::Prefs().GetInt(preference, static_cast<int>(deviceDefault)));
}

DeviceMemoryLevel LevelForMemory(int megabytes) {
    // 1024 MB is Low and 1025 MB already Medium. UltraLow is not assigned here; it can come only
    // from the override or SetMemoryLevel.
    return megabytes <= 1024   ? DeviceMemoryLevel::Low
           : megabytes <= 2048 ? DeviceMemoryLevel::Medium
                               : DeviceMemoryLevel::High;
}

}  // namespace

void Kernel::Describe(Engine::Type<Kernel>& type) {
    type.Field("DevicePerformanceEvaluator", &Kernel::DevicePerformanceEvaluator, Engine::Required);
    type.Field("SplashAnim", &Kernel::SplashAnim);
}

const std::string& Kernel::SessionID() {
    return ThisLaunch().SessionID;
}

DeviceMemoryLevel Kernel::MemoryLevel() {
    return ThisLaunch().MemoryLevel;
}

DeviceGraphicsLevel Kernel::DefaultGraphicsLevel() {
    return ThisLaunch().DefaultGraphicsLevel;
}

DeviceGraphicsLevel Kernel::GraphicsLevel() {
    return ThisLaunch().GraphicsLevel;
}

DevicePowerProfile Kernel::DefaultPowerProfile() {
    return ThisLaunch().DefaultPowerProfile;
}

DevicePowerProfile Kernel::PowerProfile() {
    return ThisLaunch().PowerProfile;
}

void Kernel::SetMemoryLevel(DeviceMemoryLevel level) {
    ThisLaunch().MemoryLevel = level;
}

void Kernel::SetGraphicsLevel(DeviceGraphicsLevel level) {
    ThisLaunch().GraphicsLevel = level;
}

// Only stores the profile; the frame rate follows at the next UpdateTargetFramerate.
void Kernel::SetPowerProfile(DevicePowerProfile profile) {
    ThisLaunch().PowerProfile = profile;
}

void Kernel::UpdateTargetFramerate() {
    const auto apply = [](int frameRate, float fixedStep) {
        Engine::Time().TargetFrameRate = frameRate;
        Engine::Time().FixedDeltaTime = fixedStep;
    };
    // The default case serves Medium and also a stray number from the preferences. Each fixed step
    // is somewhat longer than a frame at its target rate, for example 0.04 s against 0.033 s at 30
    // frames per second.
    switch (PowerProfile()) {
        case DevicePowerProfile::Low:
            return apply(15, 0.08f);
        case DevicePowerProfile::High:
            return apply(60, 0.02f);
        default:
            return apply(30, 0.04f);
    }
}

void Kernel::SetKernelCameraEnabled(bool enabled) {
    if (ThisLaunch().KernelCamera) ThisLaunch().KernelCamera->SetEnabled(enabled);
}

void Kernel::CleanupSplash() {
    // The reference is cleared before the object is destroyed, so a second call finds nothing to
    // do.
    if (const auto splash = std::exchange(ThisLaunch().StaticSplash, nullptr)) splash->Destroy();
}

void Kernel::OnWake() {
    // Kept in the launch record because CleanupSplash is static and has no component to read it
    // from.
    ThisLaunch().StaticSplash = SplashAnim;
    ThisLaunch().KernelCamera = Engine::Scenes().FindComponent<Engine::Camera>();
    Engine::SceneObject::Create("EventSystem").AddComponent<EventSystemSingleton>();
    // Without a preference the value is 1 and the screen stays on; 0 or less lets it sleep.
    Engine::SetScreenSleepAllowed(Engine::Prefs().GetInt("PreventScreenTimeOut", 1) <= 0);
    // Profiling comes first because the frame rate follows the power profile, and both come before
    // the core manager starts.
    ProfileDevice();
    UpdateTargetFramerate();
    CoreManager::RunVital(CoreManager::Instance()->Initialise(), "Starting the game").Forget();
}

void Kernel::ProfileDevice() {
    Launch& launch = ThisLaunch();
    launch.MemoryLevel = WithOverride("MemoryOverride", LevelForMemory(Engine::App().Host().Device.MemoryMegabytes));
    StudioDebug::Log("Setting Memory Level: {}", Engine::EnumName(launch.MemoryLevel));

    const float score = DevicePerformanceEvaluator->ProcessFinalScore(false);
    // The Core:: prefix is needed: inside Kernel the bare name means the member, not the class.
    launch.DefaultGraphicsLevel = Core::DevicePerformanceEvaluator::LevelForScore(score);
    launch.GraphicsLevel = WithOverride("GraphicsOverride", launch.DefaultGraphicsLevel);
    StudioDebug::Log("Setting Graphics Level: {}", Engine::EnumName(launch.GraphicsLevel));

    // Judged by the device's own level, so a graphics override leaves the default power profile
    // alone. Low is never that default.
    const bool isStrong = launch.DefaultGraphicsLevel == DeviceGraphicsLevel::High;
    launch.DefaultPowerProfile = isStrong ? DevicePowerProfile::High : DevicePowerProfile::Medium;
    launch.PowerProfile = WithOverride("PowerOverride", launch.DefaultPowerProfile);
    StudioDebug::Log("Setting Power Profile: {}", Engine::EnumName(launch.PowerProfile));
}

}  // namespace Studio::Core
