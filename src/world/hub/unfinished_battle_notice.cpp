#include "world/hub/unfinished_battle_notice.h"

#include "core/core_manager.h"
#include "core/services/i_information_banner.h"
#include "core/startup/loading_screen.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/player_data.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "world/hub/towns_names_and_buttons.h"
#include "world/map/map_system.h"

namespace Korvex::Buildings {

using Studio::Core::CoreManager;
using Studio::Data::Database::PlayerData;
using Studio::StateManagement::StateType;

namespace {

std::shared_ptr<PlayerData> Player() {
    auto* db = CoreManager::DB();
    return db && db->LoadDataWaitHandle().IsSet() ? db->Get<PlayerData>() : nullptr;
}

/// The mark is a change of the save like any other, and is written to the device at once.
void Mark(const std::string& source) {
    const auto player = Player();
    if (!player || player->UnfinishedBattle.Value() == source) return;
    player->UnfinishedBattle.SetValue(source);
    CoreManager::DB()->PushDataChanges();
}

bool IsLoading() {
    for (Studio::Core::LoadingScreen* loading : Engine::Scenes().FindComponents<Studio::Core::LoadingScreen>()) {
        if (loading->Owner().ActiveInHierarchy()) return true;
    }
    return false;
}

}  // namespace

void UnfinishedBattleNotice::Describe(Engine::Type<UnfinishedBattleNotice>& type) {
    type.Field("DisplayTime", &UnfinishedBattleNotice::DisplayTime);
}

// A test battle or one that a dialogue stages has no mission or floor to keep open.
void UnfinishedBattleNotice::OnEnterState(State::Combat, StateType) {
    const auto* map = CoreManager::Get<Map::MapSystem>();
    if (!map) return;
    const Map::EncounterSource source = map->PendingEncounterSource;
    if (source == Map::EncounterSource::Campaign || source == Map::EncounterSource::Dungeon) {
        Mark(std::string(Engine::EnumName(source)));
    }
}

// Won, lost or left: the battle ended while the game ran, and its outcome is in the save.
void UnfinishedBattleNotice::OnExitState(State::Combat, StateType) {
    Mark({});
}

// The mark can only stand here when it was left by an earlier run, since leaving a battle clears it.
void UnfinishedBattleNotice::OnEnterState(State::Hub, StateType) {
    const auto player = Player();
    if (!player || player->UnfinishedBattle.Value().empty()) return;
    std::string source = player->UnfinishedBattle.Value();
    Mark({});
    TellAsync(std::move(source)).Forget();
}

/// Once no loading screen stands in front of the banner.
Engine::Task<> UnfinishedBattleNotice::TellAsync(std::string source) {
    co_await Engine::WaitUntil([] { return !IsLoading(); });
    auto* banner = CoreManager::InfoBanner();
    if (!banner) co_return;
    const bool dungeon = source == Engine::EnumName(Map::EncounterSource::Dungeon);
    // One line with no title: it stands over a town that is already in use.
    banner->ShowInfoPopUp("", dungeon ? "BATTLE_NOT_KEPT_DUNGEON" : "BATTLE_NOT_KEPT",
                          Studio::Presentation::InformationType::Neutral, DisplayTime);
    // It stands for a while over a town that the player already uses: its names and buttons stay in sight.
    banner->KeepClearOf(TownsNamesAndButtons());
}

}  // namespace Korvex::Buildings
