#include <benchmark/benchmark.h>

#include "drive/driver.h"
#include "engine/assets/asset_store.h"
#include "engine/render/drawing.h"

namespace {

/// A whole frame of the gallery at 1280x720, with the drawing, on one graphics level.
void GalleryFrame(benchmark::State& state, const std::string& level) {
    Drive::Driver driver;
    driver.Options.FirstScene = "Gallery";
    driver.Options.Application.Size = {1280, 720};
    driver.Wait(1.0);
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

void OneShowing(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(240)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(GalleryFrame, , "Low")->Name("Frame/Gallery/Low")->Apply(OneShowing);
BENCHMARK_CAPTURE(GalleryFrame, , "Medium")->Name("Frame/Gallery/Medium")->Apply(OneShowing);
BENCHMARK_CAPTURE(GalleryFrame, , "High")->Name("Frame/Gallery/High")->Apply(OneShowing);

}  // namespace
