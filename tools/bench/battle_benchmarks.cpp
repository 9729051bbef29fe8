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

/// The first act's boss in his court, the largest authored room (8 by 8 cells), with its own scenery around it: a
/// team of the act's end fights the gate's room on auto-play, and the court is timed from its first turn on, once the
/// boss's banner has gone, with the Arbiter and all his guard still standing.
void LoadBossCourt(Drive::Driver& driver) {
    driver.Options.Application.Size = {1280, 720};
    Drive::Play(driver,
                "start from act_one_boss\nwait state Hub\nwait no object LoadingScreen within 30\n"
                "fight Encounters/L0_Boss Themes/Forest\nwait room 2 within 400\nwait 4");
}

/// A frame of the battle's rules, animation and interface, without the drawing.
void BattleLogic(benchmark::State& state, void (*load)(Drive::Driver&)) {
    Drive::Driver driver;
    load(driver);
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
void BattleDraw(benchmark::State& state, void (*load)(Drive::Driver&), const std::string& level) {
    Drive::Driver driver;
    load(driver);
    MeasureDrawnFrames(state, driver, level);
}

void OneFrameEach(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BattleLogic, , LoadBattle)->Name("Frame/BattleLogic")->Apply(OneFrameEach);
BENCHMARK_CAPTURE(BattleLogic, , LoadBossCourt)->Name("Frame/BattleLogic/Court")->Apply(OneFrameEach);
void OneShowing(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(240)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BattleDraw, , LoadBattle, "Low")->Name("Frame/BattleDraw/Low")->Apply(OneShowing);
BENCHMARK_CAPTURE(BattleDraw, , LoadBattle, "Medium")->Name("Frame/BattleDraw/Medium")->Apply(OneShowing);
BENCHMARK_CAPTURE(BattleDraw, , LoadBattle, "High")->Name("Frame/BattleDraw/High")->Apply(OneShowing);
BENCHMARK_CAPTURE(BattleDraw, , LoadBossCourt, "Low")->Name("Frame/BattleDraw/Court/Low")->Apply(OneShowing);
BENCHMARK_CAPTURE(BattleDraw, , LoadBossCourt, "High")->Name("Frame/BattleDraw/Court/High")->Apply(OneShowing);

}  // namespace
