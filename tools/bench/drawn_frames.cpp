#include "drawn_frames.h"

#include <benchmark/benchmark.h>

#include "drive/driver.h"
#include "engine/assets/asset_store.h"
#include "engine/render/drawing.h"

void MeasureDrawnFrames(benchmark::State& state, Drive::Driver& driver, const std::string& level) {
    Engine::Rendering().Quality = Engine::Assets().Get<Engine::RenderQuality>("Quality/" + level);
    const auto frame = [&] {
        driver.Step();
        driver.App().Draw();
        Engine::FinishDrawing();
    };
    // The first frames compile the shaders.
    for (int warmUp = 0; warmUp < 10; ++warmUp) frame();

    Engine::DrawStatistics most;
    for (auto _ : state) {
        frame();
        most.DrawCalls = std::max(most.DrawCalls, Engine::FrameStatistics().DrawCalls);
        most.Triangles = std::max(most.Triangles, Engine::FrameStatistics().Triangles);
    }
    state.counters["DrawCalls"] = most.DrawCalls;
    state.counters["Triangles"] = most.Triangles;
}
