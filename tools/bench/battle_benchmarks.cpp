#include <benchmark/benchmark.h>

#include "combat/scene/combat_test_bed.h"
#include "drive/driver.h"
#include "engine/assets/asset_store.h"
#include "engine/render/drawing.h"
#include "engine/scene/world.h"

namespace {

/// The development battle of three rooms, loaded and shown from its first room.
void LoadBattle(Drive::Driver& driver) {
    driver.Options.FirstScene = "TestBattleForest";
    driver.Options.Application.Size = {1280, 720};
    driver.App();
    const Engine::Ref<Korvex::Combat::CombatTestBed> bed = Engine::Scenes().FindComponent<Korvex::Combat::CombatTestBed>();
    bed->LoadCombatSceneAsyncFireAndForget();
    driver.StepUntil("the battle to load", [&] { return bed && bed->IsLoaded(); });
    driver.Wait(1.0);
}

/// A frame of the battle's rules, animation and interface, without the drawing.
void BattleLogic(benchmark::State& state) {
    Drive::Driver driver;
    LoadBattle(driver);
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        driver.Step();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["WorstMs"] = worst;
}

/// A whole frame of the battle, with the drawing, on one graphics level.
void BattleDraw(benchmark::State& state, const std::string& level) {
    Drive::Driver driver;
    LoadBattle(driver);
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

BENCHMARK(BattleLogic)->Name("Frame/BattleLogic")->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BattleDraw, , "Low")
    ->Name("Frame/BattleDraw/Low")
    ->Iterations(240)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
