/*
 * Times one driver step while as many tasks as the argument says each wake on every update and
 * wait again.
 */
#include <benchmark/benchmark.h>

#include "drive/driver.h"
#include "engine/async/waits.h"

namespace {

Engine::Task<> WaitEveryFrameAsync() {
    for (;;) co_await Engine::NextUpdate();
}

void FrameWithWaitingTasks(benchmark::State& state) {
    Drive::Driver driver;
    driver.Options.FirstScene.clear();
    driver.App();
    // These tasks never finish, so none is awaited.
    for (int task = 0; task < state.range(0); ++task) WaitEveryFrameAsync().Forget();
    for (auto _ : state) driver.Step();
}
BENCHMARK(FrameWithWaitingTasks)->Name("Frame/WaitingTasks")->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
