#include <benchmark/benchmark.h>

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

/// Loading the development battle of three rooms with the starting team, from the town to its first turn.
void LoadBattle(benchmark::State& state) {
    Drive::Driver driver;
    Drive::Play(driver, "start from default\nwait state Hub\nwait no object LoadingScreen within 30");
    for (auto _ : state) {
        Drive::Play(driver, "fight Dev/ThreeRoomFight Themes/Forest");
        state.PauseTiming();
        Drive::Play(driver, "quit\nlaunch\nwait state Hub\nwait no object LoadingScreen within 30");
        state.ResumeTiming();
    }
}

BENCHMARK(ReturningToHub)->Name("Launch/ReturningToHub")->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadBattle)->Name("Load/Battle")->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
