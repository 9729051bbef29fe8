/*
 * Shows 1 at first, waits for the player record to load, then registers for its level changes and
 * writes the saved level into the label. A change event serves just as a signal: its arguments are
 * ignored and UpdateLevel reads the record again.
 */
#include "screens/heroes/level_bar.h"

#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/player_data.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"

namespace Korvex::HeroScreens {

using Studio::Core::CoreManager;
using Studio::Data::Database::PlayerData;

void LevelBar::Describe(Engine::Type<LevelBar>& type) {
    type.Field("Level", &LevelBar::Level, Engine::Required);
}

void LevelBar::OnStart() {
    if (Level) Level->SetText("1");
    InitialiseAsync().Forget();
}

Engine::Task<> LevelBar::InitialiseAsync() {
    auto* database = CoreManager::DB();
    if (!database) co_return;
    const auto player = co_await database->Await<PlayerData>();
    if (!player) co_return;
    player->RegisterLevelChangeReceiver(*this);
    UpdateLevel();
    // Set after the registration, so OnDestroy has nothing to deregister when the record did not
    // arrive.
    Initialised = true;
}

void LevelBar::UpdateLevel() {
    const auto* database = CoreManager::DB();
    const auto player = database ? database->Get<PlayerData>() : nullptr;
    // A missing record and a saved level of 0 both show 1; a level of 7 shows 7.
    if (Level) Level->SetText(std::to_string(std::max(1, player ? player->Level() : 1)));
}

void LevelBar::HandleVariableChangedEvent(Studio::Data::Database::INotifyDatabaseVariableChanged&,
                                          Studio::Data::Database::DatabaseVariableChangeEventArgs&) {
    UpdateLevel();
}

void LevelBar::OnDestroy() {
    // While the game quits the save may already be gone.
    if (!Initialised || !CoreManager::Instance()) return;
    const auto* database = CoreManager::DB();
    if (const auto player = database ? database->Get<PlayerData>() : nullptr)
        player->DeregisterLevelChangeReceiver(*this);
}

}  // namespace Korvex::HeroScreens
