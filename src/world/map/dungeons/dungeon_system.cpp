/*
 * Keeps the player's dungeon progress up to date and holds the pictures for the dungeon screen.
 * Loading the Dungeon state first adds newly earned branches to the player's records, then loads
 * pictures for the branches held, then fetches the standings; the second step walks the records
 * that the first may have extended. CurrentBranchID names the chosen branch, and the floor queries
 * combine it with the saved FloorIndex. Entering CombatTransition passes the next encounter id to
 * MapSystem and moves on to Combat.
 */
#include "world/map/dungeons/dungeon_system.h"

#include "combat/simulation/encounters/encounter.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "state/state_manager.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/map_system.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;

void DungeonSystem::Describe(Engine::Type<DungeonSystem>& type) {
    type.Field("Master", &DungeonSystem::Master);
}

void DungeonSystem::OnListenerAwake() {
    CoreManager::RegisterCoreGameplaySystem(this);
}

void DungeonSystem::OnListenerDestroy() {
    // Another instance may have registered since; the check keeps the end of this one from
    // removing it.
    if (CoreManager::Get<DungeonSystem>() == this) CoreManager::DeregisterCoreGameplaySystem(this);
}

// Null when no branch is chosen, when there is no save data, or when the player does not hold the
// chosen branch.
std::shared_ptr<BranchData> DungeonSystem::CurrentBranch() const {
    const auto* db = CoreManager::DB();
    if (CurrentBranchID.empty() || !db) return nullptr;
    const auto dungeons = db->Get<PlayerDungeonData>();
    return dungeons ? dungeons->Branches.TryGetValue(CurrentBranchID) : nullptr;
}

std::shared_ptr<DungeonBranch> DungeonSystem::CurrentBranchSO() const {
    return Master ? Master->GetBranch(CurrentBranchID) : nullptr;
}

bool DungeonSystem::CurrentBranchHasFloorsRemaining() const {
    const auto record = CurrentBranch();
    const auto branch = CurrentBranchSO();
    // FloorIndex is the floor to play next, counted from 0. In a branch of 5 floors, 0 to 4 leave
    // something to play and 5 does not.
    return record && branch && record->FloorIndex.Value() < branch->FloorCount();
}

std::string DungeonSystem::GetNextFloorEncounterID() const {
    const auto record = CurrentBranch();
    const auto branch = CurrentBranchSO();
    if (!record || !branch) return {};
    const int floor = record->FloorIndex.Value();
    // The range is tested before the index is used: once FloorIndex equals the floor count, there
    // is no entry to read and the id is empty.
    if (floor < 0 || floor >= branch->FloorCount() || !branch->Encounters[floor]) return {};
    return branch->Encounters[floor]->ID;
}

// 0 means the first floor as well as no record, so a caller that must tell them apart has to ask
// CurrentBranch.
int DungeonSystem::CurrentFloorIndex() const {
    const auto record = CurrentBranch();
    return record ? record->FloorIndex.Value() : 0;
}

// Adds records and leaves those already there alone, so progress and cleared New flags survive
// repeated calls. A level of 3 opens from loop index 2 on. The result says whether anything was
// added, which decides whether the caller saves.
bool DungeonSystem::UnlockBranches(PlayerDungeonData& dungeons, int loopIndex,
                                   std::span<const Content::ContentDungeonBranchData> records) const {
    bool unlocked = false;
    for (const auto& record : records) {
        if (dungeons.Branches.ContainsKey(record.ID)) continue;
        // The player's level is the loop index plus one.
        if (loopIndex < record.UnlockLevel - 1) continue;
        if (!record.PrerequisiteBranch.empty()) {
            const auto prerequisite = dungeons.Branches.TryGetValue(record.PrerequisiteBranch);
            const auto definition = Master ? Master->GetBranch(record.PrerequisiteBranch) : nullptr;
            // The player must hold the prerequisite, Master must define it, and it must be
            // completed. Without Master, branches that have a prerequisite stay closed while the
            // others can still open.
            if (!prerequisite || !definition || !definition->IsCompleted(prerequisite.get())) continue;
        }
        const auto fresh = std::make_shared<BranchData>();
        // Gives the card its new badge, until a click on the card clears the flag.
        fresh->New.SetValue(true);
        dungeons.Branches.Add(record.ID, fresh);
        unlocked = true;
    }
    return unlocked;
}

// Waits for the save records and the content table before reading them, so that missing data is
// not taken for an empty list.
Engine::Task<> DungeonSystem::CheckDungeonData() {
    auto* db = CoreManager::DB();
    const auto* content = CoreManager::ContentLayer();
    if (!db || !content) co_return;
    const auto dungeons = co_await db->Await<PlayerDungeonData>();
    const auto map = co_await db->Await<MapData>();
    co_await content->AwaitTable<Content::ContentDungeonBranchData>();
    if (!dungeons || !map) co_return;

    // Copied into a vector because UnlockBranches takes a span, which needs the records side by
    // side, and the table yields references.
    std::vector<Content::ContentDungeonBranchData> records;
    for (const auto& [hash, ref] : content->GetTableContents<Content::ContentDungeonBranchData>()) {
        if (const auto record = ref.Get()) records.push_back(*record);
    }
    const bool unlocked = UnlockBranches(*dungeons, map->LoopIndex.Value(), records);
    // Changes are pushed only when a branch was added, so an ordinary visit to the screen writes
    // nothing here.
    if (unlocked) db->PushDataChanges();
}

Engine::Task<> DungeonSystem::LoadStateData(State::Dungeon) {
    co_await CheckDungeonData();
    co_await LoadDungeonData();
    // The server counts the players on each floor as they win; what was read at launch is out of date.
    if (auto* db = CoreManager::DB()) Standings = co_await db->GetDataDirectWithoutCaching<GlobalDungeonData>();
}

Engine::Task<> DungeonSystem::UnloadStateData(State::Dungeon) {
    UnloadDungeonData();
    co_return;
}

// Starts one load for each held branch that Master defines and waits for them together, so one
// slow branch does not delay the start of the others.
Engine::Task<> DungeonSystem::LoadDungeonData() {
    const auto* db = CoreManager::DB();
    const auto dungeons = db ? db->Get<PlayerDungeonData>() : nullptr;
    if (!dungeons || !Master) co_return;
    std::vector<Engine::Task<>> loads;
    for (const std::string& id : dungeons->Branches.Keys()) {
        if (auto branch = Master->GetBranch(id)) loads.push_back(LoadBranchData(std::move(branch)));
    }
    co_await Engine::WhenAll(std::move(loads));
}

Engine::Task<> DungeonSystem::LoadBranchData(std::shared_ptr<DungeonBranch> branch) {
    const std::string id = branch->ID;
    if (LoadedBranchData.Contains(id)) co_return;
    // Registered before the first wait, so that a second request for the branch ends at once.
    LoadedBranchData.TryAdd(id, {});
    auto bg = co_await branch->LoadBGSprite();
    // Looked up again after each wait, because UnloadDungeonData may have emptied the map
    // meanwhile. A pointer kept from before would then be invalid; now the late picture is simply
    // not stored.
    if (auto* loaded = LoadedBranchData.Find(id)) loaded->BG = std::move(bg);
    auto floor = co_await branch->LoadFloorSprite();
    if (auto* loaded = LoadedBranchData.Find(id)) loaded->Floor = std::move(floor);
    auto entrance = co_await branch->LoadEntranceSprite();
    if (auto* loaded = LoadedBranchData.Find(id)) loaded->Entrance = std::move(entrance);
}

// The map is cleared first, so that its hold on the sprites ends before the branches unload them.
void DungeonSystem::UnloadDungeonData() {
    LoadedBranchData.clear();
    Standings = nullptr;
    const auto* db = CoreManager::DB();
    const auto dungeons = db ? db->Get<PlayerDungeonData>() : nullptr;
    if (!dungeons || !Master) return;
    for (const std::string& id : dungeons->Branches.Keys()) {
        if (const auto branch = Master->GetBranch(id)) branch->Unload();
    }
}

// Null while the picture is still loading as well as when the branch was never requested, since
// the entry exists before its sprites do. The two getters below behave alike.
std::shared_ptr<Engine::Sprite> DungeonSystem::GetBGSprite(const std::string& id) const {
    const auto* loaded = LoadedBranchData.Find(id);
    return loaded ? loaded->BG : nullptr;
}

std::shared_ptr<Engine::Sprite> DungeonSystem::GetFloorSprite(const std::string& id) const {
    const auto* loaded = LoadedBranchData.Find(id);
    return loaded ? loaded->Floor : nullptr;
}

std::shared_ptr<Engine::Sprite> DungeonSystem::GetEntranceSprite(const std::string& id) const {
    const auto* loaded = LoadedBranchData.Find(id);
    return loaded ? loaded->Entrance : nullptr;
}

void DungeonSystem::OnEnterState(State::CombatTransition, Studio::StateManagement::StateType) {
    // Not awaited, because the task waits for the current state change to end, and this hook may
    // be part of that change.
    StartNextFloorAsync().Forget();
}

Engine::Task<> DungeonSystem::StartNextFloorAsync() {
    using Studio::StateManagement::StateManager;
    // The next change is requested only after the running one has ended and one more frame has
    // passed.
    co_await Engine::WaitUntil([] { return !StateManager::IsChangingState(); });
    co_await Engine::DelayFrames(1);
    // Set before the change of state, so that the encounter id is in place when Combat begins.
    if (auto* map = CoreManager::Get<MapSystem>()) map->PendingEncounter = GetNextFloorEncounterID();
    StateManager::ChangeState<State::Combat>();
}

}  // namespace Korvex::Map
