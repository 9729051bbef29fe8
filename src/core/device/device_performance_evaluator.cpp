/*
 * Turns hardware facts into partial scores, weighs them into one number and maps that number to a
 * graphics level. Real and simulated runs share the formulas and the score members, so the latest
 * run overwrites the one before. The inputs are placed linearly between a weak and a strong
 * reference, except the shader level, which goes by steps.
 */
#include "core/device/device_performance_evaluator.h"

#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"

namespace Studio::Core {
namespace {

using Engine::InverseLerp;
using Engine::Lerp;

/// The first core counts in full and each further one at 35 %, against one core of 2.6 GHz.
float ProcessProcessorScore(int count, int megahertz) {
    // Keeps a count of 0 from being credited with a first core. Four cores at 2600 MHz count as 1
    // + 3 * 0.35 = 2.05, which lies 0.525 of the way from 1 to 3 and scores 2.1.
    const int first = std::min(1, count);
    const float cores = (float(first) + float(count - first) * 0.35f) * float(megahertz) / 2600.0f;
    return Lerp(0.0f, 4.0f, InverseLerp(1.0f, 3.0f, cores));
}

// 256 MB or less scores 0 and 1024 MB or more scores 4; 512 MB scores about 1.33.
float ProcessVRAMScore(int megabytes) {
    return Lerp(0.0f, 4.0f, InverseLerp(1.0f, 4.0f, float(megabytes) / 256.0f));
}

// The same curve in units of 1024 MB, so a device with 1024 MB still scores 0.
float ProcessRAMScore(int megabytes) {
    return Lerp(0.0f, 4.0f, InverseLerp(1.0f, 4.0f, float(megabytes) / 1024.0f));
}

float ProcessShaderLevelScore(int level) {
    return level < 45 ? 2.0f : level == 45 ? 3.0f : 4.0f;
}

// A width of 1280 scores 1, 1920 scores 2.5 and 2560 scores 4.
float ProcessResolutionScore(int width) {
    return Lerp(1.0f, 4.0f, InverseLerp(1.28f, 2.56f, float(width) / 1000.0f));
}

}  // namespace

void DevicePerformanceEvaluator::Describe(Engine::Type<DevicePerformanceEvaluator>& type) {
    type.Field("SimulatedGraphicsMemorySize", &DevicePerformanceEvaluator::SimulatedGraphicsMemorySize);
    type.Field("SimulatedSystemMemorySize", &DevicePerformanceEvaluator::SimulatedSystemMemorySize);
    type.Field("SimulatedShaderLevel", &DevicePerformanceEvaluator::SimulatedShaderLevel);
    type.Field("SimulatedProcessorCount", &DevicePerformanceEvaluator::SimulatedProcessorCount);
    type.Field("SimulatedProcessorFrequency", &DevicePerformanceEvaluator::SimulatedProcessorFrequency);
    type.Field("SimulatedScreenWidth", &DevicePerformanceEvaluator::SimulatedScreenWidth);
    type.Field("SimulatedScreenHeight", &DevicePerformanceEvaluator::SimulatedScreenHeight);
    type.Field("Results", &DevicePerformanceEvaluator::Results);
    type.Action("SimulateScore", &DevicePerformanceEvaluator::SimulateScore);
    type.Action("CalculateAndDisplayFinalScore", &DevicePerformanceEvaluator::CalculateAndDisplayFinalScore);
}

DeviceGraphicsLevel DevicePerformanceEvaluator::LevelForScore(float score) {
    // Both thresholds belong to the level below: 1.6 is still Low and 3.2 still Medium.
    if (score <= LowScoreThreshold) return DeviceGraphicsLevel::Low;
    return score <= MediumScoreThreshold ? DeviceGraphicsLevel::Medium : DeviceGraphicsLevel::High;
}

float DevicePerformanceEvaluator::ProcessFinalScore(bool simulate) {
    const Engine::DeviceFacts& device = Engine::App().Host().Device;
    ProcessorScore = simulate ? ProcessProcessorScore(SimulatedProcessorCount, SimulatedProcessorFrequency)
                              : ProcessProcessorScore(device.ProcessorCount, device.ProcessorMegahertz);
    VRAMScore = ProcessVRAMScore(simulate ? SimulatedGraphicsMemorySize : device.GraphicsMemoryMegabytes);
    RAMScore = ProcessRAMScore(simulate ? SimulatedSystemMemorySize : device.MemoryMegabytes);
    ShaderLevelScore = ProcessShaderLevelScore(simulate ? SimulatedShaderLevel : device.ShaderLevel);
    ResolutionScore = ProcessResolutionScore(simulate ? SimulatedScreenWidth : Engine::App().ScreenSize().x);
    // The weights add up to 1, so the total stays on the scale of the parts. The default simulated
    // values give 1.2 + 0.8 + 0 + 0.8 + 0.5 = 3.3, which is just High.
    FinalScore =
        0.3f * ProcessorScore + 0.2f * VRAMScore + 0.1f * RAMScore + 0.2f * ShaderLevelScore + 0.2f * ResolutionScore;
    return FinalScore;
}

void DevicePerformanceEvaluator::CalculateAndDisplayFinalScore() {
    const float score = ProcessFinalScore(false);
    if (Results) Results->SetText(Presentation::Localised("PERFORMANCE_SCORE", score));
}

}  // namespace Studio::Core
