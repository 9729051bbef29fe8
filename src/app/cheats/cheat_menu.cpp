/*
 * Backs the buttons of a cheat panel that edits the live save and jumps to chosen encounters.
 * Public handlers are plain functions that start a coroutine command or change state, and most of
 * them are empty outside a development build. The commands share a pattern: show the server wait,
 * reset or edit database records, then make the systems that hold copies reload, in that order, so
 * that the screen matches the save. The encounter cheats instead fill the map system's pending
 * fields, which the next state reads.
 */
#include "app/cheats/cheat_menu.h"

#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/time/timer_manager.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/record_kinds.h"
#include "data/save/cohorts/cohort_data.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/inbox_data.h"
#include "data/save/records/map_data.h"
#include "data/save/records/player_data.h"
#include "economy/currency/currency_bar.h"
#include "economy/daily_login/daily_login_data.h"
#include "economy/daily_login/daily_login_system.h"
#include "economy/shop/i_shop.h"
#include "engine/application/application.h"
#include "engine/application/preferences.h"
#include "engine/base/random.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/data/character_master.h"
#include "online/accounts/project_accounts.h"
#include "online/badges/i_ig_notifications_system.h"
#include "presentation/ui/server_wait.h"
#include "state/state_manager.h"
#include "world/hub/building_controller.h"
#include "world/hub/nav_bar.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_system.h"
#include "world/map/map_system.h"

namespace Korvex::Cheats {

using namespace Studio::Core;
using namespace Studio::Data::Database;
using Engine::Task;
using Studio::Presentation::ServerWait;
using Studio::StateManagement::StateManager;

namespace {

IDatabaseManager& DB() {
    return CoreManager::Require<IDatabaseManager>();
}

// Marks what is handed out here with the Cheat source, so that it can be told apart from earned
// rewards.
RewardData Grant(int typeID, int quantity) {
    return {typeID, quantity, RewardSourceType::Cheat};
}

}  // namespace

// Registers every action in both kinds of build. The handlers also exist in both, with empty
// bodies outside development, so a button bound to one of these names still finds it.
void CheatMenu::Describe(Engine::Type<CheatMenu>& type) {
    type.Field("CharacterMaster", &CheatMenu::CharacterMaster);
    type.Field("NavBarRoot", &CheatMenu::NavBarRoot);
    type.Field("EncounterSelect", &CheatMenu::EncounterSelect);
    type.Field("SelectedEncounterIndex", &CheatMenu::SelectedEncounterIndex);
    type.Action("ResetCurrency", &CheatMenu::ResetCurrency);
    type.Action("AddCurrency", &CheatMenu::AddCurrency);
    type.Action("AddTime", &CheatMenu::AddTime);
    type.Action("ResetSave", &CheatMenu::ResetSave);
    type.Action("ResetMap", &CheatMenu::ResetMap);
    type.Action("MapLoopUp", &CheatMenu::MapLoopUp);
    type.Action("ResetDungeon", &CheatMenu::ResetDungeon);
    type.Action("ResetDailyLogin", &CheatMenu::ResetDailyLogin);
    type.Action("GiveCharacters", &CheatMenu::GiveCharacters);
    type.Action("GiveFactionCharacters", &CheatMenu::GiveFactionCharacters);
    type.Action("ResetCharacters", &CheatMenu::ResetCharacters);
    type.Action("ResetBuildings", &CheatMenu::ResetBuildings);
    type.Action("AddMessages", &CheatMenu::AddMessages);
    type.Action("LoadEmptyScene", &CheatMenu::LoadEmptyScene);
    type.Action("ChooseEncounter", &CheatMenu::ChooseEncounter);
    type.Action("LoadSelectedEncounter", &CheatMenu::LoadSelectedEncounter);
    type.Action("TestEncounter", &CheatMenu::TestEncounter);
    type.Action("EOAHigh", &CheatMenu::EOAHigh);
    type.Action("EOALow", &CheatMenu::EOALow);
}

// Handlers. Outside a development build only the inbox and the empty state answer.

#if MORVANE_DEVELOPMENT
void CheatMenu::ResetCurrency() {
    // The handlers return at once; the command goes on by itself after the click has been dealt
    // with.
    DoResetCurrency().Forget();
}
void CheatMenu::AddCurrency() {
    DoAddCurrency().Forget();
}
void CheatMenu::AddTime(int seconds) {
    TimerManager::AddTimeCheat(seconds);
}
void CheatMenu::ResetSave() {
    DoResetSave().Forget();
}
void CheatMenu::ResetMap() {
    DoResetMap().Forget();
}
void CheatMenu::MapLoopUp() {
    DoMapLoopUp().Forget();
}
void CheatMenu::ResetDungeon() {
    DoResetDungeon().Forget();
}
void CheatMenu::ResetDailyLogin() {
    DoResetDailyLogin().Forget();
}
void CheatMenu::GiveCharacters() {
    // An empty faction stands for no restriction on the class.
    DoGiveCharacters({}).Forget();
}
void CheatMenu::GiveFactionCharacters(std::string faction) {
    DoGiveCharacters(std::move(faction)).Forget();
}
void CheatMenu::ResetCharacters() {
    DoResetCharacters().Forget();
}
void CheatMenu::ResetBuildings() {
    DoResetBuildings().Forget();
}
void CheatMenu::ChooseEncounter(int step) {
    const auto* map = CoreManager::Get<Map::MapSystem>();
    // A missing map system, a missing catalogue and an empty one all give 0, which also guards the
    // modulo below against division by zero.
    const int count = map && map->EncounterMaster ? static_cast<int>(map->EncounterMaster->Encounters.size()) : 0;
    if (count == 0) return;
    // Wraps in both directions. With 5 encounters, index 0 and step -1 give -1, then 4; index 3
    // and step 7 give 10, then 0. Adding the count is needed because % keeps the sign of a
    // negative left side.
    SelectedEncounterIndex = ((SelectedEncounterIndex + step) % count + count) % count;
    // The label is optional: without one the index still moves, and the choice is simply not
    // shown.
    auto* label = EncounterSelect ? EncounterSelect->GetComponentInChildren<Engine::Text>() : nullptr;
    const auto& chosen = map->EncounterMaster->Encounters[SelectedEncounterIndex];
    if (label && chosen) label->SetText(chosen->ID);
}
void CheatMenu::LoadSelectedEncounter() {
    // The pending encounter is filled in before the state change, and with nothing valid to choose
    // the state stays as it is.
    if (PrepareSelectedEncounter()) StateManager::ChangeState<State::Embark>();
}
void CheatMenu::TestEncounter() {
    if (!PrepareSelectedEncounter()) return;
    const auto& map = CoreManager::Require<Map::MapSystem>();
    const auto encounter = map.PendingEncounterData();
    // A negative ID is an empty place in the team, so only the others count as sent.
    const auto sent = std::ranges::count_if(map.TeamIDs, [](int id) { return id >= 0; });
    // Goes straight to the battle only when the team has exactly the size the encounter asks for.
    // With 4 heroes for an encounter of 5, or no encounter data, the player is sent to Embark to
    // make up the team.
    if (encounter && sent == encounter->CharacterCount) {
        StateManager::ChangeState<State::Combat>();
    } else {
        StateManager::ChangeState<State::Embark>();
    }
}
void CheatMenu::EOAHigh() {
    // The group name is stored in the save as the cohort value; EOALow differs only in that name.
    SetEndOfActGroup("EOARewardsHigh");
}
void CheatMenu::EOALow() {
    SetEndOfActGroup("EOARewardsLow");
}
#else
void CheatMenu::ResetCurrency() {}
void CheatMenu::AddCurrency() {}
void CheatMenu::AddTime(int /*seconds*/) {}
void CheatMenu::ResetSave() {}
void CheatMenu::ResetMap() {}
void CheatMenu::MapLoopUp() {}
void CheatMenu::ResetDungeon() {}
void CheatMenu::ResetDailyLogin() {}
void CheatMenu::GiveCharacters() {}
void CheatMenu::GiveFactionCharacters(std::string /*faction*/) {}
void CheatMenu::ResetCharacters() {}
void CheatMenu::ResetBuildings() {}
void CheatMenu::ChooseEncounter(int /*step*/) {}
void CheatMenu::LoadSelectedEncounter() {}
void CheatMenu::TestEncounter() {}
void CheatMenu::EOAHigh() {}
void CheatMenu::EOALow() {}
#endif

// Available in every build. Adds five local messages straight to the inbox record, some with
// rewards, and then brings the badge up to date.
void CheatMenu::AddMessages() {
    const auto inbox = DB().Get<InboxData>();
    for (int i = 0; i < 5; ++i) {
        auto message = std::make_shared<MessageData>();
        message->Title.SetValue("Message " + std::to_string(i));
        message->Message.SetValue("Body Text " + std::to_string(i));
        message->Type.SetValue(InboxMessageType::Local);
        message->SubType.SetValue(InboxMessageSubType::System);
        message->Timestamp.SetValue(static_cast<double>(TimerManager::UtcNow().time_since_epoch().count()));
        // The draw decides for each message whether it carries the three rewards, so the inbox can
        // show both kinds side by side.
        if (Engine::Rng().Range(0, 2) == 1) {
            message->Rewards.Add(PlayerRewardData::FromRewardData(Grant(HardCurrencyGameObjectType::TypeID, 10)));
            message->Rewards.Add(PlayerRewardData::FromRewardData(Grant(SoftCurrencyGameObjectType::TypeID, 200)));
            message->Rewards.Add(PlayerRewardData::FromRewardData(Grant(SoulStoneGameObjectType::TypeID, 1)));
        }
        inbox->Messages.Add("s" + std::to_string(Engine::Rng().Range(1, 999'999'999)), std::move(message));
    }
    DB().PushDataChanges();
    if (auto* badges = CoreManager::IGN()) {
        // The old badge is cleared before the new count is given. That count comes from the whole
        // inbox, so unread messages from before this call are included.
        badges->Clear(Studio::InGameNotifications::IGNType::MessagesAvailable);
        badges->Notify(Studio::InGameNotifications::IGNType::MessagesAvailable, inbox->UnreadMessages());
    }
}

void CheatMenu::LoadEmptyScene() {
    StateManager::ChangeState<State::Empty>();
}

// Fills in the map system's pending encounter as if it had been chosen on the map, and returns
// false, with nothing changed, when there is no catalogue or the chosen entry is null. Both
// encounter cheats stop on false.
bool CheatMenu::PrepareSelectedEncounter() const {
    auto* map = CoreManager::Get<Map::MapSystem>();
    if (!map || !map->EncounterMaster || map->EncounterMaster->Encounters.empty()) return false;
    const auto& catalogue = *map->EncounterMaster;
    // The index is also a described field and may hold a value that ChooseEncounter did not
    // produce. With 10 encounters, 12 is brought down to 9.
    const auto& chosen =
        catalogue.Encounters[std::clamp<size_t>(SelectedEncounterIndex, 0, catalogue.Encounters.size() - 1)];
    if (!chosen) return false;
    // Fought in the theme of the region that lists it, or of the act whose boss it is; one that no act lists, such as
    // a tutorial's, in the first region's.
    map->PendingEncounterThemeAssetRef = {};
    // Cleared first, so that the theme of an earlier choice cannot pass for one found by the loops
    // below.
    map->PendingEncounterRegion = {};
    // The first pass sets the fallback: the first region with a theme address fills both fields,
    // and from then on the address is no longer empty, so later regions are skipped.
    for (const auto& loop : catalogue.Loops) {
        if (!loop) continue;
        for (const auto& region : loop->EncounterRegions) {
            if (!region || !map->PendingEncounterThemeAssetRef.Address().empty()) continue;
            map->PendingEncounterThemeAssetRef = region->EncounterThemeAssetRef;
            map->PendingEncounterRegion = region->EncounterRegionType;
        }
    }
    // The second pass overwrites the fallback wherever the encounter is really used. Nothing stops
    // it at a match, so the last one wins; within one act a region that lists the encounter is
    // tested after the boss and takes precedence.
    for (const auto& loop : catalogue.Loops) {
        if (!loop) continue;
        if (loop->BossEncounter == chosen->ID) {
            map->PendingEncounterThemeAssetRef = loop->BossEncounterThemeAssetRef;
            map->PendingEncounterRegion = loop->BossEncounterRegionType;
        }
        for (const auto& region : loop->EncounterRegions) {
            if (region && std::ranges::count(region->Encounters, chosen->ID) != 0) {
                map->PendingEncounterThemeAssetRef = region->EncounterThemeAssetRef;
                map->PendingEncounterRegion = region->EncounterRegionType;
            }
        }
    }
    map->PendingEncounter = chosen->ID;
    // With the Test source the cover does not treat the coming battle as a campaign one and keeps
    // its default objects.
    map->PendingEncounterSource = Map::EncounterSource::Test;
    // Cleared so that no name or description of an earlier map node stays attached to this battle.
    map->PendingEncounterNodeID.clear();
    map->PendingEncounterNodeDesc.clear();
    return true;
}

// Puts the player into one end-of-act reward group. Although const, it changes the save, because
// the records are reached through the database and not through this object.
void CheatMenu::SetEndOfActGroup(const std::string& group) const {
    const auto cohorts = DB().Get<CohortData>();
    if (!cohorts) return;
    auto assignment = cohorts->FindAssignment("EndOfActRewards");
    // A player without an assignment gets a new one, added to the records before its value is set;
    // an existing one is changed in place, so there is no second entry for the same cohort.
    if (!assignment) {
        assignment = std::make_shared<CohortSubData>();
        assignment->CohortName_.SetValue("EndOfActRewards");
        cohorts->Subs_.Add(assignment);
    }
    assignment->CohortValue_.SetValue(group);
    DB().PushDataChanges();
}

void CheatMenu::RefreshNavBar() {
    if (!NavBarRoot) return;
    // Inactive buttons are included, otherwise one hidden at the moment would keep its old state
    // until something else refreshed it.
    for (auto* button : NavBarRoot->GetComponentsInChildren<Buildings::NavBarButton>(Engine::Inactive::Include))
        button->Refresh();
}

// Builds one reward for each record of a content kind, so a table of 12 records gives 12 rewards
// of the same quantity. Without a content layer the list is empty.
std::vector<RewardData> CheatMenu::GetRewardsForContentTable(std::type_index kind, int quantity) {
    std::vector<RewardData> rewards;
    const auto* content = CoreManager::ContentLayer();
    if (!content) return rewards;
    for (const auto& ref : content->GetBaseDataList(kind)) {
        const auto record = ref.GetBaseContentDataObject();
        RewardData reward = Grant(content->GetGameObjectTypeFromContent(record.get()), quantity);
        // The type alone does not say which record is meant; the hash ID names the particular one.
        reward.ObjectId = ref.HashID();
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

// Commands.

Task<> CheatMenu::DoResetCurrency() {
    ServerWait::Show();
    DB().Reset<CurrencyData>().Forget();
    const auto bars = Engine::Scenes().FindComponents<Studio::Shop::CurrencyBar>();
    for (auto* bar : bars) bar->Cleanup();
    for (auto* bar : bars) bar->Init();
    ServerWait::Hide();
    co_return;
}

Task<> CheatMenu::DoAddCurrency() {
    // The plain currencies are identified by their type alone, so they can be listed directly. The
    // kinds below have one entry per content record and are expanded from the tables.
    std::vector<RewardData> rewards{
        Grant(HardCurrencyGameObjectType::TypeID, 10'000), Grant(SoftCurrencyGameObjectType::TypeID, 1'000'000),
        Grant(XPGameObjectType::TypeID, 100'000),          Grant(ScrollsGameObjectType::TypeID, 100'000),
        Grant(MithrilGameObjectType::TypeID, 100'000),     Grant(IronGameObjectType::TypeID, 100'000),
        Grant(HeroAshesGameObjectType::TypeID, 100'000),   Grant(SoulStoneGameObjectType::TypeID, 100'000),
        Grant(MapRefreshTicketGameObjectType::TypeID, 100)};
    using Content::ContentEssenceData, Content::ContentHeroShardData, Content::ContentGachaContractData;
    for (const auto& [kind, quantity] : {std::pair{std::type_index(typeid(ContentEssenceData)), 1'000'000},
                                         std::pair{std::type_index(typeid(ContentHeroShardData)), 1'000'000},
                                         std::pair{std::type_index(typeid(ContentGachaContractData)), 1'000}}) {
        // Moved to the end of the same list, so that everything is handed over in a single call to
        // the reward receiver.
        std::ranges::move(GetRewardsForContentTable(kind, quantity), std::back_inserter(rewards));
    }
    co_await CoreManager::Require<IRewardReceiver>().ApplyRewards(std::move(rewards), true);
}

Task<> CheatMenu::DoResetSave() {
    ServerWait::Show();
    co_await DB().ResetAll();
    // Preferences are kept apart from the database, so ResetAll does not reach the time cheat and
    // it is set back separately.
    Engine::Prefs().SetInt("TimeCheat", 0);
    Engine::Prefs().SetString(Studio::Accounts::ProjectAccounts::ContentAcceptedVersionKey, "");
    ServerWait::Hide();
    // Running systems still hold what they read from the old save. Quitting makes the next run
    // load everything again.
    Engine::App().Quit();
}

Task<> CheatMenu::DoResetMap() {
    ServerWait::Show();
    co_await DB().Reset<Map::MapData>();
    // The level follows the act: index 0 goes with level 1, the same relation that DoMapLoopUp
    // keeps.
    DB().Get<PlayerData>()->SetLevel(1);
    DB().PushDataChanges();
    auto& map = CoreManager::Require<Map::MapSystem>();
    // This call gives nothing to await, so the end of the refresh is waited for on the next line.
    // The backgrounds are reloaded after that because they depend on the new map data.
    map.RefreshMapDataAsyncVoid().Forget();
    co_await map.WaitForRefreshAsync();
    map.UnloadAllLoadingBackgrouds();
    co_await map.LoadRegionBackgrounds();
    // DoResetBuildings shows no server wait of its own, so it runs under the one shown here. The
    // navigation bar is refreshed last, when both map and buildings are new.
    co_await DoResetBuildings();
    RefreshNavBar();
    ServerWait::Hide();
}

Task<> CheatMenu::DoMapLoopUp() {
    ServerWait::Show();
    auto& map = CoreManager::Require<Map::MapSystem>();
    // The highest loop number in the catalogue is the ceiling for the step up; null entries are
    // passed over.
    int lastLoop = 0;
    if (map.EncounterMaster) {
        for (const auto& loop : map.EncounterMaster->Loops)
            if (loop) lastLoop = std::max(lastLoop, loop->Loop);
    }
    const auto mapData = DB().Get<Map::MapData>();
    // With a last loop of 3, index 1 becomes 2 and index 3 stays at 3.
    mapData->LoopIndex.SetValue(std::min(lastLoop, mapData->LoopIndex.Value() + 1));
    mapData->LoopComplete.SetValue(true);
    // Level is the new index plus one, so index 2 gives level 3. It is set after the index because
    // it reads it back.
    DB().Get<PlayerData>()->SetLevel(mapData->LoopIndex.Value() + 1);
    // The bundles are refreshed after the new act and level have been set, and before the changes
    // are pushed.
    co_await CoreManager::Require<Studio::Shop::IShop>().RefreshBundleDataAsync();
    // Awaited here, unlike the plain push elsewhere, so the changes are out before the map is
    // refreshed.
    co_await DB().PushDataChangesAsync();
    map.RefreshMapDataAsyncVoid().Forget();
    co_await map.WaitForRefreshAsync();
    co_await CoreManager::Require<Buildings::BuildingController>().UpdateAllBuildings();
    map.UnloadAllLoadingBackgrouds();
    co_await map.LoadRegionBackgrounds();
    RefreshNavBar();
    ServerWait::Hide();
}

Task<> CheatMenu::DoResetDungeon() {
    ServerWait::Show();
    co_await DB().Reset<Map::PlayerDungeonData>();
    auto& dungeons = CoreManager::Require<Map::DungeonSystem>();
    // The save record has just been reset, so the dungeon data is checked before it is loaded.
    co_await dungeons.CheckDungeonData();
    co_await dungeons.LoadDungeonData();
    ServerWait::Hide();
}

Task<> CheatMenu::DoResetDailyLogin() {
    ServerWait::Show();
    co_await DB().Reset<Economy::DailyLoginData>();
    auto& calendar = CoreManager::Require<Economy::DailyLoginSystem>();
    // The calendar is worked out again from the emptied record first, and the character is loaded
    // after it.
    calendar.RefreshDailyLoginData();
    co_await calendar.LoadNewCharacter();
    ServerWait::Hide();
}

// Gives one hero of every eligible class, or of those that the named faction supports. The faction
// is taken by value because the coroutine lives on after the handler, and with it the handler's
// own string, has gone.
Task<> CheatMenu::DoGiveCharacters(std::string faction) {
    ServerWait::Show();
    std::vector<std::shared_ptr<Characters::CharacterInitData>> heroes;
    // Null in three cases: no faction asked for, no catalogue, or a name that is not in it. The
    // class filter tells the first from the others by looking at the faction string again.
    const auto* supporting = [&]() -> const Characters::CharacterFactionMetaData* {
        if (faction.empty() || !CharacterMaster) return nullptr;
        const auto found = std::ranges::find(CharacterMaster->Factions, faction, &Characters::CharacterMetadata::ID);
        return found == CharacterMaster->Factions.end() ? nullptr : &*found;
    }();
    std::vector<std::string> classes;
    if (CharacterMaster) {
        for (const auto& heroClass : CharacterMaster->Classes) {
            // Only full heroes pass: tutorial classes, sub-heroes and classes that are not heroes
            // are left out.
            if (!heroClass.IsHero || heroClass.IsFTUE || heroClass.IsSubHero) continue;
            // A faction that the catalogue does not list supports no class.
            if (!faction.empty() && (!supporting || std::ranges::find(supporting->SupportedClasses, heroClass.ID) ==
                                                        supporting->SupportedClasses.end()))
                continue;
            classes.push_back(heroClass.ID);
        }
    }
    auto& factory = CoreManager::Require<Characters::CharacterFactory>();
    for (const auto& id : classes) {
        // Heroes are generated one at a time, at one star. A class for which the factory returns
        // nothing is skipped, and the rest still go ahead.
        if (auto hero = co_await factory.AsyncCheatGenerateCharacter(id, faction, Quality::OneStar))
            heroes.push_back(std::move(hero));
    }
    // Added in one call once all have been generated, so the collection takes them as a single
    // batch.
    co_await CoreManager::Require<Characters::CharacterCollection>().AsyncAddCharactersToCollection(std::move(heroes));
    ServerWait::Hide();
}

Task<> CheatMenu::DoResetCharacters() {
    ServerWait::Show();
    co_await DB().Reset<Characters::CharacterData>();
    // The collection holds what it read earlier, so it is loaded again after the records have been
    // reset.
    co_await CoreManager::Require<Characters::CharacterCollection>().Reload();
    ServerWait::Hide();
}

// The order matters: the records are emptied, the collection reads them again, and then the
// buildings in the hub are updated from it. It is both a command of its own and the last part of
// resetting the map.
Task<> CheatMenu::DoResetBuildings() {
    co_await DB().Reset<Buildings::BuildingData>();
    co_await CoreManager::Require<Buildings::BuildingCollection>().Reload();
    co_await CoreManager::Require<Buildings::BuildingController>().UpdateAllBuildings();
}

}  // namespace Korvex::Cheats
