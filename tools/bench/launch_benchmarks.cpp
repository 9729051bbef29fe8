#include <benchmark/benchmark.h>

#include <string>

#include "drive/driver.h"
#include "drive/script.h"

namespace {

/// A returning player's launch, from the start of the game to resting in the town, headless. The clock is stepped, so
/// what is measured is the work of start-up, not its waits.
void ReturningToHub(benchmark::State& state) {
    Drive::Driver driver;
    Drive::Play(driver, "start from default\nwait state Hub\nquit");
    for (auto _ : state) {
        Drive::Play(driver, "launch\nwait state Hub");
        state.PauseTiming();
        driver.Quit();
        state.ResumeTiming();
    }
}

/// Loading a battle from the town to its first turn, with the team that the save gives.
void LoadBattle(benchmark::State& state, const std::string& save, const std::string& encounter) {
    Drive::Driver driver;
    Drive::Play(driver, "start from " + save + "\nwait state Hub\nwait no object LoadingScreen within 30");
    for (auto _ : state) {
        Drive::Play(driver, "fight " + encounter + " Themes/Forest");
        state.PauseTiming();
        Drive::Play(driver, "quit\nlaunch\nwait state Hub\nwait no object LoadingScreen within 30");
        state.ResumeTiming();
    }
}

BENCHMARK(ReturningToHub)->Name("Launch/ReturningToHub")->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
void FiveLoads(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
}
// The development battle of three rooms with the starting team.
BENCHMARK_CAPTURE(LoadBattle, , "default", "Dev/ThreeRoomFight")->Name("Load/Battle")->Apply(FiveLoads);
// The first act's boss, whose two rooms are dressed in places of their own, with a team of the act's end.
BENCHMARK_CAPTURE(LoadBattle, , "act_one_boss", "Encounters/L0_Boss")->Name("Load/Battle/Boss")->Apply(FiveLoads);

}  // namespace
