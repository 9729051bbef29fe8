#include <benchmark/benchmark.h>

#include "drawn_frames.h"
#include "drive/driver.h"

namespace {

/// A whole frame of the gallery at 1280x720, with the drawing, on one graphics level.
void GalleryFrame(benchmark::State& state, const std::string& level) {
    Drive::Driver driver;
    driver.Options.FirstScene = "Gallery";
    driver.Options.Application.Size = {1280, 720};
    driver.Wait(1.0);
    MeasureDrawnFrames(state, driver, level);
}

void OneShowing(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(240)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(GalleryFrame, , "Low")->Name("Frame/Gallery/Low")->Apply(OneShowing);
BENCHMARK_CAPTURE(GalleryFrame, , "Medium")->Name("Frame/Gallery/Medium")->Apply(OneShowing);
BENCHMARK_CAPTURE(GalleryFrame, , "High")->Name("Frame/Gallery/High")->Apply(OneShowing);

}  // namespace
