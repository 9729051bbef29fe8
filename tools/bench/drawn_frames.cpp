#include "drawn_frames.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "drive/driver.h"
#include "engine/assets/asset_store.h"
#include "engine/render/drawing.h"

namespace {

/// Processor time of the whole process, every thread, in milliseconds: the software renderer draws on threads of its
/// own, which the calling thread's time leaves out.
double ProcessMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec * 1e-3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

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
    const double processBefore = ProcessMilliseconds();
    for (auto _ : state) {
        frame();
        most.DrawCalls = std::max(most.DrawCalls, Engine::FrameStatistics().DrawCalls);
        most.Triangles = std::max(most.Triangles, Engine::FrameStatistics().Triangles);
    }
    state.counters["ProcessMs"] =
        benchmark::Counter((ProcessMilliseconds() - processBefore) / static_cast<double>(state.iterations()));
    state.counters["DrawCalls"] = most.DrawCalls;
    state.counters["Triangles"] = most.Triangles;
}
