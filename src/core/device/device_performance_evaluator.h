#pragma once

#include "core/device/device_profile.h"
#include "engine/application/host.h"
#include "engine/scene/component.h"

namespace Engine {
class Text;
}

namespace Studio::Core {

/// Scores the device, from 0.6 to 4, for the kernel's choice of a graphics level.
class DevicePerformanceEvaluator : public Engine::Component {
public:
    static constexpr float LowScoreThreshold = 1.6f;
    static constexpr float MediumScoreThreshold = 3.2f;

    static void Describe(Engine::Type<DevicePerformanceEvaluator>& type);
    static DeviceGraphicsLevel LevelForScore(float score);

    /// Scores the device, or else the simulated values.
    float ProcessFinalScore(bool simulate);
    void SimulateScore() { SimulatedScore = ProcessFinalScore(true); }
    /// Scores the device and writes the score into `Results`, when there is one.
    void CalculateAndDisplayFinalScore();

    float VRAMScore = 0.0f;
    float RAMScore = 0.0f;
    float ShaderLevelScore = 0.0f;
    float ProcessorScore = 0.0f;
    float ResolutionScore = 0.0f;
    float FinalScore = 0.0f;

    int SimulatedGraphicsMemorySize = 1024;
    int SimulatedSystemMemorySize = 1024;
    int SimulatedShaderLevel = 50;
    int SimulatedProcessorCount = 8;
    int SimulatedProcessorFrequency = 2600;
    int SimulatedScreenWidth = 1920;
    /// The score reads only the width; the height completes the simulated screen.
    int SimulatedScreenHeight = 1080;
    float SimulatedScore = 0.0f;
    Engine::Ref<Engine::Text> Results;
};

}  // namespace Studio::Core
