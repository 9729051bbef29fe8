/*
 * Starts the save's services without the game's start-up, and reaches the cloud's data directly,
 * past the database manager, so that a test can compare or change what is stored there. Launch
 * must come first, since every path contains the signed-in player's id.
 */
#include "support/save_fixture.h"

#include "core/core_manager.h"
#include "core/time/timer_manager.h"
#include "online/accounts/project_accounts.h"
#include "platform/deployment.h"
#include "world/map/map_system.h"

namespace Testing {
namespace {

using Studio::Core::CoreManager;
using Studio::Data::Database::RemoteDatabaseManager;

struct OwnedDatabase {
    std::shared_ptr<RemoteDatabaseManager> Manager = std::make_shared<RemoteDatabaseManager>();
};

Platform::IRealtimeDatabase& CloudDatabase() {
    return Platform::Cloud().DefaultApp().Database(Platform::Deployment().DEVDatabase);
}

// For class "MapData" and user "u1" this gives "MapData/u1/", to which Stored appends its path
// below.
std::string PathOf(const std::string& saveClass) {
    return saveClass + "/" + CoreManager::AccountsManager()->UserID() + "/";
}

}  // namespace

void SaveFixture::Launch() {
    App();
    DB = Engine::Global<OwnedDatabase>().Manager;
    CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(DB);
    Await(DB->InitialiseAsync());

    auto& accounts = Engine::SceneObject::Create("Accounts").AddComponent<Studio::Accounts::ProjectAccounts>();
    CoreManager::Provide<Studio::Accounts::IAccountsManager>(accounts);
    Await(accounts.IntialiseAccountsAsync());
    // A player still signed in from an earlier launch is kept, so the id and the paths built from
    // it stay the same.
    if (!accounts.CurrentUser()) Await(accounts.GuestSignInAsync());
}

Korvex::Map::MapSystem* SaveFixture::StartMapService(const std::string& yaml) {
    Await(Studio::Core::TimerManager::InitialiseAsync());
    // The YAML must put the MapSystem on the built object itself.
    auto* map = Build(yaml).GetComponent<Korvex::Map::MapSystem>();
    Await(map->InitialiseAsync());
    return map;
}

std::string SaveFixture::Stored(const std::string& saveClass, const std::string& below) {
    return Await(CloudDatabase().ReadAsync(PathOf(saveClass) + below));
}

void SaveFixture::Store(const std::string& saveClass, const std::string& json) {
    Await(CloudDatabase().WriteAsync(PathOf(saveClass), json));
}

// Refers to the running scenario's own list, so changes to it take effect there.
std::vector<Platform::Fault>& SaveFixture::Faults() {
    return Platform::CurrentOptions().Scenario->Faults;
}

}  // namespace Testing
