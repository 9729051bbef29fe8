#include <benchmark/benchmark.h>

#include <chrono>

#include "core/core_manager.h"
#include "data/save/database/remote_database_manager.h"
#include "data/save/records/player_data.h"
#include "drive/driver.h"
#include "online/accounts/project_accounts.h"

namespace {

using namespace Studio;
using Clock = std::chrono::steady_clock;

/// Long enough for the slowest push to end: it is measured, not awaited against a deadline.
constexpr double PatientWait = 3600;

/// A signed-in guest with a loaded save, on the embedded cloud.
struct SignedIn {
    SignedIn() {
        driver.Options.FirstScene.clear();
        driver.App();
        auto& accounts = Engine::SceneObject::Create("Accounts").AddComponent<Accounts::ProjectAccounts>();
        Core::CoreManager::Provide<Accounts::IAccountsManager>(accounts);
        driver.Await(database->InitialiseAsync());
        driver.Await(accounts.IntialiseAccountsAsync());
        driver.Await(accounts.GuestSignInAsync());
        driver.Await(database->LoadDataAsync());
        player = database->Get<Data::Database::PlayerData>();
    }

    Drive::Driver driver;
    const std::shared_ptr<Data::Database::RemoteDatabaseManager> database =
        std::make_shared<Data::Database::RemoteDatabaseManager>();
    std::shared_ptr<Data::Database::PlayerData> player;
};

/// Times one change, which keeps the file of pending changes up to date, and the start of its push, while as many
/// changes as the argument says wait unsent.
void ChangeAndPush(benchmark::State& state) {
    SignedIn game;
    for (auto _ : state) {
        state.PauseTiming();
        game.driver.Await(game.database->PushDataChangesAsync(), PatientWait);
        for (int pending = 0; pending < state.range(0); ++pending) game.player->SetLevel(pending);
        state.ResumeTiming();

        game.player->SetLevel(1);
        game.database->PushDataChanges();
    }
    game.driver.Await(game.database->PushDataChangesAsync(), PatientWait);
}
BENCHMARK(ChangeAndPush)
    ->Name("Save/ChangeAndPush")
    ->Arg(0)
    ->Arg(100)
    ->Iterations(30)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeAndPush)
    ->Name("Save/ChangeAndPush")
    ->Arg(1000)
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// Times a whole push of the changes that wait, as the player would wait for it: in frames of the game's clock as well
/// as in wall time.
void PushWaiting(benchmark::State& state) {
    SignedIn game;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int pending = 0; pending < state.range(0); ++pending) game.player->SetLevel(pending);
        state.ResumeTiming();

        Engine::Task<> push = game.database->PushDataChangesAsync();
        for (frames = 0; !push.IsCompleted(); ++frames) game.driver.Step();
    }
    state.counters["Frames"] = frames;
    state.counters["GameSeconds"] = frames * game.driver.FrameSeconds;
}
BENCHMARK(PushWaiting)
    ->Name("Save/PushWaiting")
    ->Arg(1000)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
