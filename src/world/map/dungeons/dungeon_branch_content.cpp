/*
 * Runs the branch panel from opening to battle. `Populate` stores the branch, fills the texts and
 * starts a timer that keeps `Status` and the countdown current; `ShowFloors` then builds one entry
 * per listed floor and gives them to the populator, which hands each to a list row. Rows and panel
 * share these entries, so a click that changes an entry's state also changes what
 * `ChosenFloorIndex` returns. `Battle` checks the hero requirement and passes control to
 * `DungeonContent::BranchBattleClicked`, which leaves the chosen encounter with the map system and
 * changes state.
 */
#include "world/map/dungeons/dungeon_branch_content.h"

#include "combat/simulation/encounters/encounter.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/save/i_database_manager.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/ui/lists/conveyor_grid.h"
#include "state/state_manager.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_content.h"
#include "world/map/dungeons/dungeon_system.h"
#include "world/map/map_system.h"
#include "world/map/reward_thumbnails.h"
#include "world/map/roster_queries.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
namespace Timers = Studio::Core::TimerManager;

namespace {

/// The heroes that a branch's alignment requirement asks for.
constexpr int RequiredHeroes = 3;

// An unset key gives an empty text instead of a lookup with no key.
std::string LocalisedOrEmpty(const std::string& key) {
    return key.empty() ? std::string() : Localised(key);
}

/// What a win of the floor pays, as its results will show it: a floor is never a replay, so its coins come with the
/// training tokens that every first win gives.
Combat::Encounter::RewardList WonRewards(const Combat::Encounter& encounter) {
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    return encounter.VictoryRewards(roster ? roster->XPConfig.get() : nullptr, false);
}

}  // namespace

// `Floor` must be set before the row's own `Populate`, which refreshes from it at once. An index
// without an entry leaves it null, and the row then hides itself.
void DungeonFloorPopulator::Populate(Studio::Presentation::ConveyorListItem& item, int index) {
    auto* floor = dynamic_cast<DungeonBranchFloor*>(&item);
    if (!floor) return;
    const auto* entry = ItemAt(index);
    floor->Floor = entry ? *entry : nullptr;
    floor->Populate(index);
}

// The fields marked Required are those that `Populate` and `ShowFloors` use without a null check,
// so another field used that way needs the mark too.
void DungeonBranchContent::Describe(Engine::Type<DungeonBranchContent>& type) {
    type.Field("Title", &DungeonBranchContent::Title, Engine::Required);
    type.Field("Description", &DungeonBranchContent::Description);
    type.Field("Restriction", &DungeonBranchContent::Restriction);
    type.Field("BG", &DungeonBranchContent::BG);
    type.Field("RestrictionIcon", &DungeonBranchContent::RestrictionIcon);
    type.Field("TimerText", &DungeonBranchContent::TimerText);
    type.Field("LockedTimerText", &DungeonBranchContent::LockedTimerText);
    type.Field("TimerIcon", &DungeonBranchContent::TimerIcon);
    type.Field("ValidTimerColor", &DungeonBranchContent::ValidTimerColor);
    type.Field("ExpiredTimerColor", &DungeonBranchContent::ExpiredTimerColor);
    type.Field("Milestone", &DungeonBranchContent::Milestone);
    type.Field("MilestoneRewards", &DungeonBranchContent::MilestoneRewards);
    type.Field("MilestoneToggle", &DungeonBranchContent::MilestoneToggle);
    type.Field("MilestoneText", &DungeonBranchContent::MilestoneText);
    type.Field("Populator", &DungeonBranchContent::Populator, Engine::Required);
    type.Field("Grid", &DungeonBranchContent::Grid, Engine::Required);
    type.Field("BattleButton", &DungeonBranchContent::BattleButton);
    type.Field("LockedButton", &DungeonBranchContent::LockedButton);
    type.Field("CheatSkip", &DungeonBranchContent::CheatSkip);
    type.Field("InsufficientHeroesObject", &DungeonBranchContent::InsufficientHeroesObject);
    type.Field("InsufficientHeroesTitle", &DungeonBranchContent::InsufficientHeroesTitle);
    type.Field("InsufficientHeroesText", &DungeonBranchContent::InsufficientHeroesText);
    type.Action("Close", &DungeonBranchContent::Close);
    type.Action("Battle", &DungeonBranchContent::Battle);
    type.Action("HideInsufficientHeroes", &DungeonBranchContent::HideInsufficientHeroes);
}

// The record is looked up by id on each call instead of being kept, so callers must handle null
// for a branch that is not unlocked.
std::shared_ptr<BranchData> DungeonBranchContent::PlayerBranch() const {
    return PlayerBranchRecord(PlayerBranchID);
}

const std::vector<std::shared_ptr<DungeonFloorMetaData>>& DungeonBranchContent::Floors() const {
    static const std::vector<std::shared_ptr<DungeonFloorMetaData>> none;
    return Populator ? Populator->MasterItems() : none;
}

void DungeonBranchContent::Populate(DungeonContent* parent, std::shared_ptr<BranchData> /*playerBranch*/,
                                    std::shared_ptr<Content::ContentDungeonBranchData> /*branchContent*/,
                                    std::shared_ptr<DungeonBranch> branchSO) {
    Parent = parent;
    BranchSO = std::move(branchSO);
    PlayerBranchID = BranchSO ? BranchSO->ID : std::string();
    const auto content = BranchRecord(PlayerBranchID);
    // Without a content record the panel is not opened, though the parent, branch and id have
    // already been replaced.
    if (!BranchSO || !content) return;
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    if (BG) BG->Sprite = dungeons ? dungeons->GetBGSprite(PlayerBranchID) : nullptr;
    Title->SetText(content->InterfaceName);
    if (Description) Description->SetText(content->InterfaceDescription);
    ShowBranchRequirement(*BranchSO, BranchSO->RequirementStringLong, Restriction.Get(), RestrictionIcon.Get());
    HideInsufficientHeroes();
    if (InsufficientHeroesTitle) InsufficientHeroesTitle->SetText(LocalisedOrEmpty(BranchSO->RequirementStringWarning));
    if (InsufficientHeroesText)
        InsufficientHeroesText->SetText(LocalisedOrEmpty(BranchSO->RequirementStringWarningLong));
    // This sets `Status` before the rows are filled, since they read it through their `Parent` to
    // decide whether to mark the current floor.
    Refresh();
    // Clearing the old timer first keeps a second opening without a `Close` from leaving two
    // timers running.
    Timers::ClearTimer(RefreshTimer);
    RefreshTimer = Timers::AddTimer(1, 0, this, [this] { Refresh(); });
    ShowMilestone();
    ShowFloors();
    SetActive(CheatSkip, false);
    Owner().SetActive(true);
}

void DungeonBranchContent::Refresh() {
    const auto content = BranchRecord(PlayerBranchID);
    if (!BranchSO || !content) return;
    const auto record = PlayerBranch();
    Status = GetBranchStatus(*BranchSO, record.get(), *content);
    SetActive(BattleButton, Status == BranchStatus::None);
    SetActive(LockedButton, Status == BranchStatus::Locked);
    ShowBranchCountdown(Status, *content, TimerText.Get(), TimerIcon.Get(), ValidTimerColor, ExpiredTimerColor);
    // The text is copied after the countdown has been written, so both labels agree; it is empty
    // when no time is shown.
    if (LockedTimerText && TimerText) LockedTimerText->SetText(TimerText->GetText());
}

void DungeonBranchContent::ShowMilestone() {
    // Hidden first, so each early return below leaves no milestone on screen.
    SetActive(Milestone, false);
    if (MilestoneToggle) MilestoneToggle->SetIsOnWithoutNotify(false);
    const auto record = PlayerBranch();
    const int floorIndex = record ? record->FloorIndex.Value() : 0;
    // Takes the first match in list order, so the indices need to be ascending. With milestones 4
    // and 9, a floor index of 4 still shows 4, as that floor is not yet won, and 5 shows 9, which
    // the text calls floor 10.
    const auto next = std::ranges::find_if(BranchSO->MilestoneIndices, [&](int index) { return index >= floorIndex; });
    if (next == BranchSO->MilestoneIndices.end()) return;
    const int milestone = *next;
    if (milestone == -1 || milestone >= BranchSO->FloorCount()) return;
    SetActive(Milestone, true);
    if (MilestoneText) MilestoneText->SetText(Localised("DUNGEON_FLOOR_REWARDS", milestone + 1));
    const auto& encounter = BranchSO->Encounters[milestone];
    ShowRewardThumbnails(MilestoneRewards.Get(), encounter ? WonRewards(*encounter) : Combat::Encounter::RewardList{});
}

std::vector<std::shared_ptr<DungeonFloorMetaData>> DungeonBranchContent::BuildFloors(const DungeonBranch& branch,
                                                                                     int floorIndex, int betterThan,
                                                                                     DungeonBranchContent* parent) {
    std::vector<std::shared_ptr<DungeonFloorMetaData>> floors;
    auto entrance = [&] { floors.push_back(std::make_shared<DungeonFloorMetaData>()); };
    auto floor = [&](int index, DungeonFloorState state) {
        const auto& encounter = branch.Encounters[index];
        // A floor without an encounter gets no entry, and later floors keep their numbers. List
        // positions therefore need not match floor indices, which have to come from `FloorNumber`.
        if (!encounter) return;
        auto entry = std::make_shared<DungeonFloorMetaData>();
        entry->Parent = parent;
        entry->State = state;
        entry->FloorNumber = index + 1;
        entry->FloorRating = encounter->TargetRating;
        entry->DisplayRating = encounter->DisplayRating();
        entry->Rewards = WonRewards(*encounter);
        // Only the floor won last carries the percentage; the other entries keep 0, which hides
        // the text in the row.
        if (index == floorIndex - 1) entry->BetterThanPercentage = betterThan;
        floors.push_back(std::move(entry));
    };
    const int count = branch.FloorCount();
    if (branch.Replayable) {
        entrance();
        // The first floor starts out chosen, and `FloorClicked` moves that choice later.
        for (int index = 0; index < count; ++index)
            floor(index, index == 0 ? DungeonFloorState::Current : DungeonFloorState::Replayable);
        return floors;
    }
    // The list starts one floor before the current one. With 4 floors, an index of 0 gives the
    // entrance, floor 1 as current and floors 2 to 4 as upcoming; an index of 2 gives floor 2 as
    // completed, 3 as current and 4 as upcoming; an index of 4 gives just floor 4, completed.
    for (int index = floorIndex - 1; index < count; ++index) {
        if (index == -1) {
            entrance();
        } else if (index >= 0) {
            floor(index, index < floorIndex    ? DungeonFloorState::Completed
                         : index == floorIndex ? DungeonFloorState::Current
                                               : DungeonFloorState::Upcoming);
        }
    }
    return floors;
}

void DungeonBranchContent::ShowFloors() {
    const auto record = PlayerBranch();
    const int floorIndex = record ? record->FloorIndex.Value() : 0;
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    const auto* db = CoreManager::DB();
    // The system's own standings come first, then the database's; with neither, the percentage is
    // 0.
    const auto standings = dungeons && dungeons->Standings ? dungeons->Standings
                           : db                            ? db->Get<GlobalDungeonData>()
                                                           : nullptr;
    const int betterThan = BetterThanPercentage(standings.get(), PlayerBranchID, floorIndex);
    Populator->SetMasterItems(BuildFloors(*BranchSO, floorIndex, betterThan, this));
    Populator->BeginFilter();
    // The count is read after the filter pass, as the grid is sized by the filtered list.
    const int count = Populator->FilteredCount();
    // The grid is initialised once; later openings change the total before the reset so that it
    // lays out the new number of rows.
    if (!Grid->Initialised()) {
        Grid->Initialise(count);
    } else {
        Grid->TotalItems = count;
        Grid->ResetConveyor();
    }
}

void DungeonBranchContent::Close() {
    if (BG) BG->Sprite = nullptr;
    if (RestrictionIcon) RestrictionIcon->Sprite = nullptr;
    // Without this, `Refresh` would go on running for a hidden panel. The branch, its id and the
    // floor entries are kept until the next `Populate`.
    Timers::ClearTimer(RefreshTimer);
    Owner().SetActive(false);
}

void DungeonBranchContent::OnDestroy() {
    // The timer's callback captures `this`, so it must not outlive the panel.
    Timers::ClearTimer(RefreshTimer);
}

void DungeonBranchContent::HideInsufficientHeroes() {
    SetActive(InsufficientHeroesObject, false);
}

void DungeonBranchContent::Battle() {
    if (!BranchSO) return;
    if (!BranchSO->Requirements.empty()) {
        const auto param = BranchSO->GetParam(0);
        // Only an alignment requirement can hold the player back: with 2 matching heroes the
        // warning opens and the battle does not start, with 3 it goes on. Any other kind of
        // parameter, or null, casts to null and passes.
        const auto* alignment = dynamic_cast<const Studio::Core::Events::Alignment*>(param.get());
        if (alignment && HeroesOfAlignment(alignment->Value) < RequiredHeroes) {
            SetActive(InsufficientHeroesObject, true);
            return;
        }
    }
    if (Parent) Parent->BranchBattleClicked();
}

int DungeonBranchContent::ChosenFloorIndex() const {
    if (BranchSO && BranchSO->Replayable) {
        // Floor numbers count from 1, so the entry for floor 3 gives index 2. If no entry is
        // Current, as when the first floor has no encounter, the result is -1.
        for (const auto& entry : Floors()) {
            if (entry && entry->State == DungeonFloorState::Current) return entry->FloorNumber - 1;
        }
        return -1;
    }
    const auto record = PlayerBranch();
    // On a completed branch this can equal the floor count, so the caller must check the range
    // before using it as an index.
    return record ? record->FloorIndex.Value() : -1;
}

void DungeonBranchContent::FloorClicked(DungeonBranchFloor& floor) {
    if (!BranchSO || !BranchSO->Replayable) return;
    for (const auto& entry : Floors()) {
        if (!entry || (entry->State != DungeonFloorState::Current && entry->State != DungeonFloorState::Replayable))
            continue;
        // Works like a radio group: the clicked entry becomes the choice and the other floors fall
        // back to Replayable. The comparison is by pointer, which holds because the row shares the
        // entry in the list.
        entry->State = entry == floor.Floor ? DungeonFloorState::Current : DungeonFloorState::Replayable;
    }
    for (const auto& item : Grid->ViewableListItems()) {
        // Inactive rows are left out because `Refresh` would switch on any that still hold an
        // entry. They read the new state when they are next populated.
        if (item && item->Owner().ActiveInHierarchy()) item->Refresh();
    }
}

void DungeonContent::BranchBattleClicked() {
    if (!BranchContent) return;
    const int floor = BranchContent->ChosenFloorIndex();
    BranchContent->Close();
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    const auto branch = dungeons ? dungeons->CurrentBranchSO() : nullptr;
    // The panel is already closed here, so a missing branch, an index out of range or an empty
    // encounter ends with the panel shut and no battle.
    if (!branch || floor < 0 || floor >= branch->FloorCount() || !branch->Encounters[floor]) return;
    auto* map = CoreManager::Get<MapSystem>();
    if (!map) return;
    // The pending fields are filled before the state change, so they are in place when the next
    // state begins.
    map->PendingEncounter = branch->Encounters[floor]->ID;
    map->PendingEncounterThemeAssetRef = branch->EncounterThemeAssetRef;
    map->PendingEncounterSource = EncounterSource::Dungeon;
    Studio::StateManagement::StateManager::ChangeState<State::Embark>();
}

void DungeonBranchFloor::Describe(Engine::Type<DungeonBranchFloor>& type) {
    type.Extends<ConveyorListItem>();
    type.Field("FloorNumber", &DungeonBranchFloor::FloorNumber);
    type.Field("Rating", &DungeonBranchFloor::Rating);
    type.Field("EntranceObject", &DungeonBranchFloor::EntranceObject);
    type.Field("CompletedObject", &DungeonBranchFloor::CompletedObject);
    type.Field("CurrentObject", &DungeonBranchFloor::CurrentObject);
    type.Field("LockedObject", &DungeonBranchFloor::LockedObject);
    type.Field("BetterThanText", &DungeonBranchFloor::BetterThanText);
    type.Field("IntroText", &DungeonBranchFloor::IntroText);
    type.Field("EntranceImage", &DungeonBranchFloor::EntranceImage);
    type.Field("FloorImage", &DungeonBranchFloor::FloorImage);
    type.Field("CompletedFloorImage", &DungeonBranchFloor::CompletedFloorImage);
    type.Field("Button", &DungeonBranchFloor::Button);
    type.Action("Click", &DungeonBranchFloor::Click);
}

// The entrance has no `Parent`, so it never counts as current; nor does a floor of a branch that
// is locked, expired or completed.
bool DungeonBranchFloor::ShowsCurrent() const {
    return Floor && Floor->State == DungeonFloorState::Current && Floor->Parent &&
           Floor->Parent->Status == BranchStatus::None;
}

void DungeonBranchFloor::Refresh() {
    // A row without an entry stays hidden, which covers spare rows of the list.
    Owner().SetActive(false);
    if (!Floor) return;
    Owner().SetActive(true);
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    const auto branch = dungeons ? dungeons->CurrentBranchSO() : nullptr;
    const bool replayable = branch && branch->Replayable;
    if (FloorNumber)
        FloorNumber->SetText(Floor->FloorNumber == 0 ? std::string() : Localised("DUNGEON_FLOOR", Floor->FloorNumber));
    if (BetterThanText) {
        BetterThanText->SetText(Localised("DUNGEON_BETTER", Floor->BetterThanPercentage));
        BetterThanText->Owner().SetActive(Floor->BetterThanPercentage >= 1 && !replayable);
    }
    if (Rating) Rating->SetText(std::to_string(Floor->DisplayRating));
    if (IntroText) IntroText->SetText(branch ? LocalisedOrEmpty(branch->IntroString) : std::string());
    const std::string id = branch ? branch->ID : std::string();
    if (EntranceImage) EntranceImage->Sprite = dungeons ? dungeons->GetEntranceSprite(id) : nullptr;
    if (FloorImage) FloorImage->Sprite = dungeons ? dungeons->GetFloorSprite(id) : nullptr;
    // Copied from `FloorImage`, so it must follow that assignment; without a `FloorImage` it is
    // cleared.
    if (CompletedFloorImage) CompletedFloorImage->Sprite = FloorImage ? FloorImage->Sprite : nullptr;
    SetActive(EntranceObject, Floor->State == DungeonFloorState::Entrance);
    SetActive(CompletedObject, Floor->State == DungeonFloorState::Completed);
    SetActive(LockedObject, Floor->State == DungeonFloorState::Upcoming);
    SetActive(CurrentObject, ShowsCurrent());
    ShowRewardThumbnails(&Owner(), Floor->Rewards);
    // Rows can be pressed only where floors are chosen freely; elsewhere the record decides the
    // floor.
    if (Button) Button->SetInteractable(replayable);
}

void DungeonBranchFloor::OnUpdate() {
    // The panel's timer changes `Status` without refreshing the rows, so the marker is checked on
    // each update and goes away when the branch closes while the panel is open.
    SetActive(CurrentObject, ShowsCurrent());
}

void DungeonBranchFloor::Click() {
    // The entrance of a replayable branch is no floor to choose.
    if (!Floor || !Floor->Parent) return;
    Floor->Parent->FloorClicked(*this);
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxBtnSelectOn);
}

}  // namespace Korvex::Map
