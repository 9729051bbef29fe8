// CharacterCollection: building the roster, its queries, and adding and removing heroes.
#include "heroes/character_collection.h"

#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "buildings/building_ids.h"
#include "combat/simulation/combat_globals.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/player_data.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/xp_config.h"

namespace Korvex::Characters {

using Engine::Task;
using Studio::Core::CoreManager;
namespace Save = Studio::Data::Database;

namespace {

// The key in the barracks' `Upgrades` under which its capacity level is kept.
constexpr const char* CapacityTrack = "BarracksCapacity";

// Null while the building data is not there or holds no barracks; callers must test for it.
std::shared_ptr<Buildings::BuildingInitData> Barracks() {
    const auto buildings = CoreManager::DB()->Get<Buildings::BuildingData>();
    return buildings ? buildings->FindBuilding(Buildings::BuildingId::Barracks) : nullptr;
}

/// A saved hero whose perk, ability or faction has vanished from the game stays in the save, out of the roster.
bool LacksNamedData(const CharacterInitData& record, const CharacterInstanceData& hero) {
    // An empty id is allowed and means that the hero has none. Only an id that is filled in but
    // led to no data counts as lacking.
    const bool lacks = (!record.Perk.Value().empty() && !hero.PerkData) ||
                       (!record.Ability.Value().empty() && !hero.AbilityData) ||
                       (!record.Faction.Value().empty() && !hero.FactionData);
    if (lacks)
        Engine::Log::Warning("The saved hero {} is left out of the roster: what it names no longer exists",
                             record.ID.Value());
    return lacks;
}

/// A saved hero whose class, perk, ability or faction the game does not have is a damaged or outdated save value, not
/// a mistake of the content: it is told of as a warning that says which hero and what it names, before anything is
/// loaded for it, and the hero stays in the save, out of the roster.
bool NamesWhatIsNotInTheGame(const CharacterInitData& record, const CharacterMaster* master) {
    // Without a catalogue nothing can be looked up, so no hero is turned away here.
    if (!master) return false;
    const auto missing = [&](const char* kind, const std::string& id, bool isKnown) {
        if (isKnown) return false;
        if (id.empty()) {
            Engine::Log::Warning("The saved hero {} is left out of the roster: it has no {}", record.ID.Value(), kind);
        } else {
            Engine::Log::Warning("The saved hero {} is left out of the roster: its {} {} is not in the game",
                                 record.ID.Value(), kind, id);
        }
        return true;
    };
    const std::string& perk = record.Perk.Value();
    const std::string& ability = record.Ability.Value();
    const std::string& faction = record.Faction.Value();
    // The chain stops at the first miss, so a hero gets one warning even when several of its ids
    // are unknown. The class has no exemption for an empty id, as the other three have: a hero
    // must have a class.
    return missing("class", record.Class.Value(), master->GetCharacterClassReference(record.Class.Value())) ||
           missing("perk", perk, perk.empty() || master->GetCharacterPerkReference(perk)) ||
           missing("ability", ability, ability.empty() || master->GetCharacterAbilityReference(ability)) ||
           missing("faction", faction, faction.empty() || master->GetCharacterFactionReference(faction));
}

}  // namespace

void CharacterCollection::Describe(Engine::Type<CharacterCollection>& type) {
    type.Field("CharacterMaster", &CharacterCollection::CharacterMaster, Engine::Required);
    type.Field("QualityData", &CharacterCollection::QualityData, Engine::Required);
    type.Field("BuildingMaster", &CharacterCollection::BuildingMaster, Engine::Required);
    type.Field("XPConfig", &CharacterCollection::XPConfig, Engine::Required);
    type.Field("DefaultCharacterCapacity", &CharacterCollection::DefaultCharacterCapacity);
}

// Registers at once but builds the roster in the background. Code that finds this service early
// must wait for `InitialisedWaitHandle` before it relies on the queries.
void CharacterCollection::OnWake() {
    CoreManager::RegisterCoreGameplaySystem(this);
    Initialise().Forget();
}

void CharacterCollection::OnDestroy() {
    // Deregisters only itself: when another collection holds the registration, destroying this one
    // must leave that in place.
    if (CoreManager::Get<CharacterCollection>() == this) CoreManager::DeregisterCoreGameplaySystem(this);
}

CharacterFactory& CharacterCollection::Factory() const {
    return CoreManager::Require<CharacterFactory>();
}

// Building

Task<> CharacterCollection::Initialise() {
    co_await Engine::WaitUntil([] { return CoreManager::Get<CharacterFactory>() != nullptr; });
    const Engine::Ref<CharacterFactory> factory = CoreManager::Get<CharacterFactory>();
    auto& database = *CoreManager::DB();
    const auto roster = co_await database.Await<CharacterData>();
    // Awaited for its effect only: `ComputeCapacity` below reads the building data through
    // `Barracks()`, and would fall back to the default if that were not loaded yet.
    co_await database.Await<Buildings::BuildingData>();

    const int capacity = ComputeCapacity();
    // Not awaited, because it may poll for as long as the barracks has no capacity entry, and the
    // roster must not wait for that.
    ListenToBarracks().Forget();
    // Walks a vector made from the saved list, not the list itself, because the loop suspends for
    // each hero and the list may change meanwhile.
    for (const auto& record : roster->Characters_.ToVector()) {
        if (NamesWhatIsNotInTheGame(*record, CharacterMaster.get())) continue;
        auto hero = co_await factory->AsyncGenerateInstanceData(record, 0);
        // Skipping leaves the record in the save. It is missing from the queries, but `NextID`
        // still counts its id.
        if (!hero || LacksNamedData(*record, *hero)) continue;
        // Ids are unique in any save this game wrote; of two that are not, the first stands.
        if (!InstanceData.TryAdd(record->ID.Value(), std::move(hero)))
            Engine::Log::Error("Two saved heroes have the id {}; the second is left out", record->ID.Value());
    }
    if (roster->CharacterCapacity.Value() != capacity) roster->CharacterCapacity.SetValue(capacity);
    CharacterCapacity_ = roster->CharacterCapacity.Value();
    // Set last, so that whoever waits finds both the heroes and the capacity in place.
    InitialisedWaitHandle.Set();
}

// The event is reset before the roster is emptied, so that new waiters are held until the rebuild
// is done. Heroes that other code still holds stay alive but are no longer the roster's; they must
// be fetched again by id.
Task<> CharacterCollection::Reload() {
    InitialisedWaitHandle.Reset();
    InstanceData.clear();
    Initialise().Forget();
    co_await InitialisedWaitHandle.WaitAsync();
}

// Uses the default when the barracks, the building catalogue or the barracks' entry in it is
// missing. The default is also handed to `LevelValue` as its fallback.
int CharacterCollection::ComputeCapacity() const {
    const auto barracks = Barracks();
    if (!barracks || !BuildingMaster) return DefaultCharacterCapacity;
    const Buildings::BuildingConfig* config = BuildingMaster->GetBuildingInfo(Buildings::BuildingId::Barracks);
    if (!config) return DefaultCharacterCapacity;
    return config->LevelValue(*barracks, Buildings::BuildingUpgradeType::BarracksCapacity, DefaultCharacterCapacity);
}

// Looks for the capacity entry every 10 frames until it exists, then registers this collection
// with it. `Barracks()` is asked again each time, since the building itself may appear later.
Task<> CharacterCollection::ListenToBarracks() {
    std::shared_ptr<Buildings::BuildingUpgradeData> entry;
    for (;;) {
        const auto barracks = Barracks();
        entry = barracks ? barracks->Upgrades.TryGetValue(CapacityTrack) : nullptr;
        if (entry) break;
        co_await Engine::DelayFrames(10);
    }
    entry->RegisterChangeReceiver(*this);
}

void CharacterCollection::HandleVariableChangedEvent(Save::INotifyDatabaseVariableChanged& /*sender*/,
                                                     Save::DatabaseVariableChangeEventArgs& /*args*/) {
    const auto barracks = Barracks();
    const auto entry = barracks ? barracks->Upgrades.TryGetValue(CapacityTrack) : nullptr;
    // The event's arguments are not used: the level is read afresh from the entry. Level 0 means
    // that nothing has been bought, so the capacity stays as it is.
    if (!entry || entry->UpgradeIndex.Value() <= 0 || !BuildingMaster) return;
    const Buildings::BuildingConfig* config = BuildingMaster->GetBuildingInfo(Buildings::BuildingId::Barracks);
    const Buildings::UpgradeConfig* track =
        config ? config->GetUpgrade(Buildings::BuildingUpgradeType::BarracksCapacity) : nullptr;
    const int level = entry->UpgradeIndex.Value();
    // A level that the track does not have is never bought; it changes nothing.
    if (!track || level > std::ssize(track->Data)) return;
    // Levels count from 1 and the track's entries from 0: level 1 reads `Data[0]`, and with three
    // entries level 3 reads `Data[2]`, while level 4 has already returned above.
    CharacterCapacity_ = track->Data[static_cast<size_t>(level - 1)].IntValue;
    CoreManager::DB()->Get<CharacterData>()->CharacterCapacity.SetValue(CharacterCapacity_);
}

// Queries

std::vector<CharacterCollection::Hero> CharacterCollection::CharacterList() const {
    // These are copies of the roster's entries, so moving the heroes out of them below does not
    // empty the roster.
    std::vector<std::pair<int, Hero>> entries(InstanceData.begin(), InstanceData.end());
    std::ranges::stable_sort(entries, {}, &std::pair<int, Hero>::first);
    std::vector<Hero> list;
    for (auto& [id, hero] : entries) list.push_back(std::move(hero));
    return list;
}

CharacterCollection::Hero CharacterCollection::GetCharacterInstanceData(int key) const {
    return InstanceData.ValueOr(key);
}

std::vector<CharacterCollection::Hero> CharacterCollection::GetTopXCharacters(int x) const {
    std::vector<Hero> heroes;
    for (const auto& [id, hero] : InstanceData) heroes.push_back(hero);
    std::ranges::stable_sort(heroes, std::greater<>(), &CharacterInstanceData::Rating);
    // Must come before the resize: a negative count would pass the size test below and turn into a
    // huge unsigned size. When the roster has fewer than `x` heroes, all of them are returned.
    if (x <= 0) return {};
    if (std::ssize(heroes) > x) heroes.resize(static_cast<size_t>(x));
    return heroes;
}

// With fewer than three heroes it sums those there are; an empty roster gives 0.
int CharacterCollection::GetTop3RatingSummed() const {
    int sum = 0;
    for (const Hero& hero : GetTopXCharacters(3)) sum += hero->Rating;
    return sum;
}

int CharacterCollection::GetTeamRating() const {
    // Gives 0 while the database or the saved roster is not there, so it can be asked before
    // loading is done.
    const auto roster = CoreManager::DB() ? CoreManager::DB()->Get<CharacterData>() : nullptr;
    return roster ? GetTeamRating(roster->GetTeam()) : 0;
}

int CharacterCollection::GetTeamRating(const std::vector<int>& team) const {
    double sum = 0;
    int count = 0;
    for (const int id : team) {
        // An id without a hero adds neither to the sum nor to the count, so empty places do not
        // pull the mean down: ratings 100 and 151 with one empty place give 251 / 2 = 125.5, hence
        // 125.
        if (const Hero hero = GetCharacterInstanceData(id)) {
            sum += hero->Rating;
            ++count;
        }
    }
    return count == 0 ? 0 : Engine::ToInt(sum / count);
}

int CharacterCollection::GetTeamDisplayRating(const std::vector<int>& team) const {
    const auto* factory = CoreManager::Get<CharacterFactory>();
    // Without a factory or its combat globals the multiplier is 1, which leaves the ratings
    // unscaled.
    const float multiplier = factory && factory->CombatGlobal ? factory->CombatGlobal->global_rating_multiplier : 1.0f;
    float sum = 0;
    int count = 0;
    for (const int id : team) {
        if (const Hero hero = GetCharacterInstanceData(id)) {
            // The multiplier is applied before the mean is truncated, so this is not the team
            // rating times the multiplier. With ratings 10 and 11 and a multiplier of 10 it gives
            // 105, where truncating first would give 100.
            sum += static_cast<float>(hero->Rating) * multiplier;
            ++count;
        }
    }
    return count == 0 ? 0 : Engine::ToInt(sum / static_cast<float>(count));
}

// Adding and removing

int CharacterCollection::NextID() const {
    // The saved list, not the roster: a record whose view failed still holds its id.
    int highest = -1;
    for (const auto& record : CoreManager::DB()->Get<CharacterData>()->Characters_)
        highest = std::max(highest, record->ID.Value());
    // An empty list gives 0. Gaps are not filled: ids 0, 1 and 5 give 6. Once hero 5 is removed
    // the next id is 2, so an id kept outside the save may later mean another hero.
    return highest + 1;
}

Task<std::vector<CharacterCollection::Hero>> CharacterCollection::AsyncAddCharactersToCollection(
    std::vector<std::shared_ptr<CharacterInitData>> list) {
    auto& database = *CoreManager::DB();
    const auto roster = database.Get<CharacterData>();
    std::vector<Hero> added;
    for (const auto& record : list) {
        if (!record) continue;
        // The id is set before the record joins the list, and the record joins before the next
        // round, because `NextID` takes the highest id in that list. Moving the add after the loop
        // would give the whole batch the same id.
        record->ID.SetValue(NextID());
        roster->Characters_.Add(record);
        roster->MarkCharacterSeen(record->Class.Value(), record->Faction.Value(), record->Quality.Value());
        // Counted once per record, before the view is built, so a hero whose view fails still
        // counts as gained.
        if (const auto player = database.Get<Save::PlayerData>())
            player->AddStat(Save::PlayerStatType::CharactersGained, 1);

        auto hero = co_await Factory().AsyncGenerateInstanceData(record, 0);
        if (!hero) continue;
        // Copied into the result before the roster takes the pointer; after the move below `hero`
        // is empty.
        added.push_back(hero);
        InstanceData.TryAdd(record->ID.Value(), std::move(hero));
    }
    // One push covers the whole batch.
    database.PushDataChanges();
    co_return added;
}

Task<CharacterCollection::Hero> CharacterCollection::AsyncAddCharacterToCollection(
    std::shared_ptr<CharacterInitData> init) {
    const std::vector<Hero> added = co_await AsyncAddCharactersToCollection({std::move(init)});
    // Empty when the view failed or when `init` was null, which the batch method skips.
    co_return added.empty() ? nullptr : added.front();
}

Task<> CharacterCollection::AsyncRemoveCharacterFromCollection(int ID, bool pushChanges) {
    const auto roster = CoreManager::DB()->Get<CharacterData>();
    const auto record = roster->FindCharacter(ID);
    // An unknown id changes nothing and pushes nothing, even when `pushChanges` is set.
    if (!record) co_return;
    InstanceData.Remove(ID);
    roster->Characters_.Remove(*record);
    // A caller that removes several heroes can pass false and push once at the end.
    if (pushChanges) CoreManager::DB()->PushDataChanges();
}

// Finds the record by id in the current save instead of handing out the view's own pointer, so a
// hero that has since been removed gives null. The progress methods use that to stop before they
// change anything.
std::shared_ptr<CharacterInitData> CharacterCollection::RecordOf(const CharacterInstanceData& instance) const {
    if (!instance.InitData || !CoreManager::DB()) return nullptr;
    const auto roster = CoreManager::DB()->Get<CharacterData>();
    return roster ? roster->FindCharacter(instance.InitData->ID.Value()) : nullptr;
}

}  // namespace Korvex::Characters
