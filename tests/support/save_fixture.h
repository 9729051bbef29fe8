#pragma once

#include "data/save/database/remote_database_manager.h"
#include "platform/scenario.h"
#include "support/game_fixture.h"

namespace Korvex::Map {
class MapSystem;
}

namespace Testing {

/// A game with a signed-in guest, the embedded cloud and the save's services, but no start-up and no screens.
class SaveFixture : public GameFixture {
protected:
    void SetUp() override { Launch(); }

    /// Starts the game and its services. After `Kill` or `Quit` the same player is signed in again.
    void Launch();
    void Load() { Await(DB->LoadDataAsync()); }
    void Push() { Await(DB->PushDataChangesAsync()); }
    /// Starts the clock and a map service, built from the YAML, on the loaded save as start-up leaves them.
    Korvex::Map::MapSystem* StartMapService(const std::string& yaml = "MapSystem: {EncounterMasterRef: Test/Master}");

    /// The cloud's JSON at a path below the player's object of that class.
    std::string Stored(const std::string& saveClass, const std::string& below = {});
    void Store(const std::string& saveClass, const std::string& json);

    static std::vector<Platform::Fault>& Faults();

    /// Owned by the running game.
    Engine::Ref<Studio::Data::Database::RemoteDatabaseManager> DB;
};

}  // namespace Testing
