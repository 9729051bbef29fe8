/*
 * Brings an older save up to the current version in two stages. Before the database is loaded, a
 * very early save may be wiped altogether; after the load, the remaining old ones are changed step
 * by step and the result is pushed once. Every step works on the shared database records, and the
 * version number read at the start decides which steps run.
 */
#include "app/boot/save_upgrader.h"

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/inbox_data.h"
#include "data/save/records/map_data.h"
#include "data/save/records/player_data.h"
#include "heroes/character_data.h"

namespace Korvex {
namespace {

using namespace Studio::Core;
using namespace Studio::Data::Database;

constexpr const char* DefaultAvatarClass = "Class_Mercenary";
constexpr int LeastCompensation = 100;

IDatabaseManager& DB() {
    return *CoreManager::DB();
}

// Reveals a building once the loop index has reached its unlock level: level 2 stays hidden at
// index 1 and is revealed at index 2. Buildings without a record are passed over, and nothing is
// hidden again.
void RevealUnlockedBuildings(const Buildings::BuildingMaster& master, int loopIndex) {
    for (const Buildings::BuildingConfig& config : master.BuildingConfigs) {
        const auto building = DB().Get<Buildings::BuildingData>()->FindBuilding(config.State);
        if (building && config.RequiresReveal && !building->Revealed.Value() && loopIndex >= config.LevelUnlocked) {
            building->Revealed.SetValue(true);
        }
    }
}

// Draws again until the key is unused, so the new message cannot collide with one already in the
// inbox.
std::string FreeMessageKey(const InboxData& inbox) {
    for (;;) {
        std::string key = "s" + std::to_string(Engine::Rng().Range(1, 999'999'999));
        if (!inbox.Messages.ContainsKey(key)) return key;
    }
}

std::shared_ptr<MessageData> CompensationMessage(int hardCurrencyHeld) {
    auto message = std::make_shared<MessageData>();
    message->Title.SetValue(Studio::Presentation::Localised("SAVEUP_34_MESSAGE_H"));
    message->Message.SetValue(Studio::Presentation::Localised("SAVEUP_34_MESSAGE_B"));
    message->Type.SetValue(InboxMessageType::Local);
    message->SubType.SetValue(InboxMessageSubType::System);
    message->Timestamp.SetValue(static_cast<double>(TimerManager::UtcNow().time_since_epoch().count()));

    // Twice the amount held, but at least 100: 30 gives 100, and 80 gives 160. Doubling in 64 bits
    // and then saturating keeps a huge balance from overflowing int.
    const int amount = std::max(LeastCompensation, Engine::Saturate(int64_t{hardCurrencyHeld} * 2));
    message->Rewards.Add(
        PlayerRewardData::FromRewardData({HardCurrencyGameObjectType::TypeID, amount, RewardSourceType::SaveUpgrade}));
    return message;
}

}  // namespace

Engine::Task<> SaveUpgrader::PreDatabaseLoadCheck() {
    const auto player = co_await DB().GetDataDirectWithoutCaching<PlayerData>();
    // No player record, or version 3 and up, means there is nothing to wipe.
    if (!player || player->SaveVersion.Value() >= 3) co_return;
    const auto map = co_await DB().GetDataDirectWithoutCaching<Map::MapData>();
    // An old save still at loop index 0 is reset instead of upgraded. A higher index is kept for
    // CheckSaveUpgrade.
    if (map && map->LoopIndex.Value() == 0) co_await DB().ResetAll();
}

Engine::Task<> SaveUpgrader::CheckSaveUpgrade() {
    // The number is copied once because both steps overwrite the stored one. Version 2 runs both
    // steps, version 3 only the second, and version 4 or a negative number returns at once.
    const int version = (co_await DB().Await<PlayerData>())->SaveVersion.Value();
    if (version < 0 || version >= CurrentVersion) co_return;
    if (version < 3) co_await SaveUp_2_3();
    co_await SaveUp_3_4();
    DB().PushDataChanges();
}

Engine::Task<> SaveUpgrader::SaveUp_2_3() {
    const auto map = co_await DB().Await<Map::MapData>();
    const auto profile = co_await DB().Await<ProfileData>();
    const auto roster = co_await DB().Await<Characters::CharacterData>();
    const Engine::Ref buildings = CoreManager::Get<Buildings::BuildingCollection>();
    // The reveal below reads the collection's master, so it must be ready. Without a collection
    // the reveal is skipped.
    if (buildings) co_await buildings->InitialisedWaitHandle.WaitAsync();

    DB().Get<PlayerData>()->SaveVersion.SetValue(CurrentVersion);
    map->LastMapResetTime.SetValue(0.0);
    map->LoopComplete.SetValue(false);
    map->MapRegions.Clear();
    if (profile->AvatarClass_.Value().empty()) profile->AvatarClass_.SetValue(DefaultAvatarClass);
    if (buildings) RevealUnlockedBuildings(*buildings->BuildingMaster, map->LoopIndex.Value());
    // Heroes already owned are marked as seen by class, faction and quality.
    for (const auto& hero : roster->Characters_) {
        roster->MarkCharacterSeen(hero->Class.Value(), hero->Faction.Value(), hero->Quality.Value());
    }
}

Engine::Task<> SaveUpgrader::SaveUp_3_4() {
    const auto holdings = co_await DB().Await<CurrencyData>();
    DB().Get<PlayerData>()->SaveVersion.SetValue(CurrentVersion);
    const auto inbox = DB().Get<InboxData>();
    // Only changes the records; the caller pushes them after the last step.
    inbox->Messages.Add(FreeMessageKey(*inbox), CompensationMessage(holdings->HC()));
}

}  // namespace Korvex
