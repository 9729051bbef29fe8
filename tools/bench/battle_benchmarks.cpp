#include <benchmark/benchmark.h>

#include "drawn_frames.h"
#include "drive/driver.h"
#include "drive/script.h"
#include "engine/scene/world.h"

namespace {

/// The starting team fighting the development battle of three rooms on auto-play, from its first turn.
void LoadBattle(Drive::Driver& driver) {
    driver.Options.Application.Size = {1280, 720};
    Drive::Play(driver,
                "start from default\nwait state Hub\nwait no object LoadingScreen within 30\n"
                "fight Dev/ThreeRoomFight Themes/Forest\nwait 1");
}

/// A frame of the battle's rules, animation and interface, without the drawing.
void BattleLogic(benchmark::State& state) {
    Drive::Driver driver;
    LoadBattle(driver);
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        driver.Step();
        worst = std::max(worst,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["WorstMs"] = worst;
}

/// A whole frame of the same battle, with the drawing, on one graphics level: wall time per frame, and the most draw
/// calls and triangles of any one frame.
void BattleDraw(benchmark::State& state, const std::string& level) {
    Drive::Driver driver;
    LoadBattle(driver);
    MeasureDrawnFrames(state, driver, level);
}

BENCHMARK(BattleLogic)->Name("Frame/BattleLogic")->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
void OneShowing(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(240)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BattleDraw, , "Low")->Name("Frame/BattleDraw/Low")->Apply(OneShowing);
BENCHMARK_CAPTURE(BattleDraw, , "Medium")->Name("Frame/BattleDraw/Medium")->Apply(OneShowing);
BENCHMARK_CAPTURE(BattleDraw, , "High")->Name("Frame/BattleDraw/High")->Apply(OneShowing);

}  // namespace
