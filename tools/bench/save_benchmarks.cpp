#include <benchmark/benchmark.h>

#include "core/core_manager.h"
#include "data/save/database/remote_database_manager.h"
#include "data/save/records/player_data.h"
#include "drive/driver.h"
#include "online/accounts/project_accounts.h"

namespace {

using namespace Studio;

/// Times one change, which rewrites the file of pending changes, and the start of its push.
void ChangeAndPush(benchmark::State& state) {
    Drive::Driver driver;
    driver.Options.FirstScene.clear();
    driver.App();
    const auto database = std::make_shared<Data::Database::RemoteDatabaseManager>();
    auto& accounts = Engine::SceneObject::Create("Accounts").AddComponent<Accounts::ProjectAccounts>();
    Core::CoreManager::Provide<Accounts::IAccountsManager>(accounts);
    driver.Await(database->InitialiseAsync());
    driver.Await(accounts.IntialiseAccountsAsync());
    driver.Await(accounts.GuestSignInAsync());
    driver.Await(database->LoadDataAsync());
    const auto player = database->Get<Data::Database::PlayerData>();

    for (auto _ : state) {
        state.PauseTiming();
        driver.Await(database->PushDataChangesAsync());
        for (int pending = 0; pending < state.range(0); ++pending) player->SetLevel(pending);
        state.ResumeTiming();

        player->SetLevel(1);
        database->PushDataChanges();
    }
    driver.Await(database->PushDataChangesAsync());
}
BENCHMARK(ChangeAndPush)->Name("Save/ChangeAndPush")->Arg(100)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
