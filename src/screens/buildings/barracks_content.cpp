#include "screens/buildings/barracks_content.h"

#include <algorithm>
#include <utility>

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "buildings/building_ids.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/preferences.h"
#include "engine/async/waits.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "presentation/ui/lists/conveyor_grid.h"
#include "screens/buildings/building_upgrade_panel.h"
#include "state/state_manager.h"

namespace Korvex::BuildingScreens {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
using Studio::StateManagement::StateManager;
namespace Db = Studio::Data::Database;

namespace {

constexpr const char* Barracks = Buildings::BuildingId::Barracks;

std::shared_ptr<Buildings::BuildingUpgradeData> CapacityRecord() {
    const auto* buildings = CoreManager::Get<Buildings::BuildingCollection>();
    const auto record = buildings ? buildings->GetBuildingData(Barracks) : nullptr;
    return record ? record->Upgrades.TryGetValue(Engine::EnumName(Buildings::BuildingUpgradeType::BarracksCapacity))
                  : nullptr;
}

}  // namespace

void SetGridCells(Studio::Presentation::ConveyorGrid* grid, int cells) {
    if (!grid) return;
    if (grid->Initialised()) {
        grid->TotalItems = cells;
        grid->ResetConveyor();
    } else {
        grid->Initialise(cells);
    }
}

Engine::Vec2 CellForRoom(Engine::Vec2 room, Engine::Vec2 drawn, Engine::Vec2 spacing, int cells, float least,
                         float most, bool overLines) {
    // From the largest step down, so that the first that fits is the one that fills the most. A second line of grown
    // cards reaches down to where a guide's box stands at the frame's foot, so it is left to a screen where none can.
    const int lowest = Engine::CeilToInt((least - 1.0f) * 20.0f - 0.001f);
    for (int step = Engine::FloorToInt((most - 1.0f) * 20.0f + 0.001f); step >= lowest; --step) {
        const Engine::Vec2 cell = drawn * (1.0f + static_cast<float>(step) / 20.0f);
        const int columns = std::max(1, Engine::FloorToInt((room.x + spacing.x + 0.01f) / (cell.x + spacing.x)));
        const int rows = (std::max(cells, 1) + columns - 1) / columns;
        if (step > 0 && rows > 1 && !overLines) continue;
        if (static_cast<float>(rows) * (cell.y + spacing.y) - spacing.y <= room.y) return cell;
    }
    return drawn;
}

int BalancedColumns(Engine::Vec2 room, Engine::Vec2 cell, Engine::Vec2 spacing, int cells) {
    const int fit = std::max(1, Engine::FloorToInt((room.x + spacing.x + 0.01f) / (cell.x + spacing.x)));
    if (cells <= fit) return 0;
    const int rows = (cells + fit - 1) / fit;
    return (cells + rows - 1) / rows;
}

std::optional<Engine::Vec2> CellInOneLine(Engine::Vec2 room, Engine::Vec2 drawn, Engine::Vec2 spacing, int cells,
                                          float least, float most) {
    const int lowest = Engine::CeilToInt((least - 1.0f) * 20.0f - 0.001f);
    for (int step = Engine::FloorToInt((most - 1.0f) * 20.0f + 0.001f); step >= lowest; --step) {
        const Engine::Vec2 cell = drawn * (1.0f + static_cast<float>(step) / 20.0f);
        const float width = static_cast<float>(std::max(cells, 1)) * (cell.x + spacing.x) - spacing.x;
        if (width <= room.x + 0.01f && cell.y <= room.y) return cell;
    }
    return std::nullopt;
}

std::optional<Engine::Vec2> CellAboveAFoot(Engine::Vec2 room, Engine::Vec2 drawn, Engine::Vec2 spacing, int cells,
                                           float foot, float leastInALine, float leastInLines, float most) {
    const Engine::Vec2 above{room.x, room.y - foot};
    std::optional<Engine::Vec2> best;
    if (above.y > 0) {
        const Engine::Vec2 lines = CellForRoom(above, drawn, spacing, cells, leastInLines, most, true);
        const int columns = std::max(1, Engine::FloorToInt((room.x + spacing.x + 0.01f) / (lines.x + spacing.x)));
        const int rows = (std::max(cells, 1) + columns - 1) / columns;
        if (static_cast<float>(rows) * (lines.y + spacing.y) - spacing.y <= above.y) best = lines;
    }
    // One line stands above the box too: a line of grown cards on a wide screen reaches down into its room.
    const std::optional<Engine::Vec2> line = CellInOneLine(above, drawn, spacing, cells, leastInALine, most);
    if (line && (!best || line->x > best->x)) best = line;
    return best;
}

void BarracksContent::Describe(Engine::Type<BarracksContent>& type) {
    type.Extends<Widgets::HeroListState>();
    type.Field("HeroCount", &BarracksContent::HeroCount, Engine::Required);
    type.Field("Legend", &BarracksContent::Legend);
    type.Field("ReturnedMark", &BarracksContent::ReturnedMark);
    type.Field("ReturnedMarkTime", &BarracksContent::ReturnedMarkTime);
    type.Field("LargeCardGrowth", &BarracksContent::LargeCardGrowth);
    type.Field("LargeCardShrink", &BarracksContent::LargeCardShrink);
    type.Field("SpokenCardShrink", &BarracksContent::SpokenCardShrink);
    type.Field("SpokenFootRoom", &BarracksContent::SpokenFootRoom);
}

BuildingUpgradePanel* BarracksContent::Panel() const {
    return Owner().GetComponentInChildren<BuildingUpgradePanel>(Engine::Inactive::Include);
}

void BarracksContent::OnEnable() {
    if (const auto entry = CapacityRecord()) {
        entry->RegisterChangeReceiver(*this);
        CapacityEntry = entry;
    }
    Studio::Core::EventsBase::EventLoggedEvent().Subscribe(this, &BarracksContent::HandleEventLogged);
}

void BarracksContent::OnDisable() {
    if (const auto entry = CapacityEntry.lock()) entry->DeregisterChangeReceiver(*this);
    CapacityEntry.reset();
    Studio::Core::EventsBase::EventLoggedEvent().UnsubscribeAll(this);
}

bool BarracksContent::DialogueRuns() {
    const auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
    return dialogue && dialogue->IsRunning();
}

void BarracksContent::OnUpdate() {
    const auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
    // A dialogue that begins here sizes the cards again, for its box. One that ends leaves them as they stand until the
    // player goes, so that no card jumps from under the finger that has just left it; the next visit fills the frame.
    if (FittedForDialogue_ && !*FittedForDialogue_ && DialogueRuns()) FitLargeCards();
    const bool spoken = dialogue && dialogue->IsBoxShown();
    if (Legend && Legend->ActiveSelf() == spoken) Legend->SetActive(!spoken);
    // The cards' words that ask for a tap wait while someone speaks, and come back after.
    if (spoken == Spoken_) return;
    Spoken_ = spoken;
    for (Widgets::HeroThumbnail* card : Owner().GetComponentsInChildren<Widgets::HeroThumbnail>())
        if (card->Character) card->RefreshMarkers();
}

void BarracksContent::HandleEventLogged(const Studio::Core::EventsBase::EventArgs& args) {
    if (args.Type == Studio::Core::EventType::BuildingUpgradePanelOpened && FilterMenu) FilterMenu->Close();
}

void BarracksContent::Populate() {
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (!roster) return;
    Populator->SetMasterItems(roster->CharacterList());
    Slots = std::max(roster->CharacterCount(), roster->CharacterCapacity());
    // Back from the page of the hero tapped here, the cards stand where the player left them, whatever power was
    // bought there; coming in from anywhere else sorts them afresh. Within the visit a filter keeps that order too.
    const auto opened = std::exchange(Opened_, {}).lock();
    const bool backFromPage =
        opened && roster->PendingInspectCharacter == opened && StateManager::LeftState().Is<State::Inspect>();
    Populator->KeepStandingOrder = backFromPage;
    ApplyFilters(*this);
    Populator->KeepStandingOrder = true;
    const bool large = Engine::Prefs().GetInt(GridPreference) == 0;
    GridToggle->SetIsOnWithoutNotify(large);
    ShowGrid(large);
    if (HeroCount)
        HeroCount->SetText(Localised("CHARACTER_COUNT", roster->CharacterCount(), roster->CharacterCapacity()));
    if (BuildingUpgradePanel* panel = Panel()) panel->Init();
    if (backFromPage) MarkReturnedHeroAsync(opened).Forget();
}

void BarracksContent::Depopulate() {
    Widgets::HeroListState::Depopulate();
}

void BarracksContent::OnGridToggled() {
    Engine::Prefs().SetInt(GridPreference, GridToggle->IsOn() ? 0 : 1);
}

void BarracksContent::CharacterClicked(std::shared_ptr<Characters::CharacterInstanceData> character) {
    auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (!character || !roster) return;
    Opened_ = character;
    roster->PendingInspectCharacter = std::move(character);
    roster->PendingInspectType = Characters::InspectType::Full;
    StateManager::ChangeState<State::Inspect>();
}

Studio::Presentation::ConveyorGrid* BarracksContent::ShownGrid() const {
    return GridToggle && GridToggle->IsOn() ? LargeGrid.Get() : SmallGrid.Get();
}

Engine::Task<> BarracksContent::MarkReturnedHeroAsync(std::shared_ptr<Characters::CharacterInstanceData> hero) {
    // The views take their places in the grid's first frames.
    co_await Engine::DelayFrames(2, DestroyToken());
    const Studio::Presentation::ConveyorGrid* grid = ShownGrid();
    if (!grid || ReturnedMark.empty()) co_return;
    Engine::Ref<Widgets::HeroThumbnail> card;
    for (const auto& view : grid->ViewableListItems()) {
        auto* thumbnail =
            view && view->Owner().ActiveSelf() ? dynamic_cast<Widgets::HeroThumbnail*>(view.Get()) : nullptr;
        if (thumbnail && thumbnail->Character == hero) card = thumbnail;
    }
    // Filtered out, or scrolled out of sight: there is no card to mark.
    Engine::Ref<Engine::SceneObject> mark = card ? card->Owner().FindChild(ReturnedMark) : nullptr;
    if (!mark) co_return;
    mark->SetActive(true);
    const double shownAt = Engine::Time().UnscaledTime();
    // A card scrolled away is given to another hero, whom the mark does not concern.
    const auto stillMarked = [&] { return card && card->Character == hero && card->Owner().ActiveInHierarchy(); };
    while (stillMarked() && Engine::Time().UnscaledTime() - shownAt < ReturnedMarkTime)
        co_await Engine::NextUpdate(DestroyToken());
    if (mark) mark->SetActive(false);
}

void BarracksContent::BeginFilter() {
    Populator->BeginFilter();
}

void BarracksContent::DoFilter(const Studio::Presentation::FilterType& type, const std::vector<int>& allowedValues) {
    Populator->DoFilter(type, allowedValues);
}

void BarracksContent::EndFilter() {
    SetGridCells(SmallGrid.Get(), Slots);
    FitLargeCards();
    SetGridCells(LargeGrid.Get(), Slots);
}

void BarracksContent::FitLargeCards() {
    Studio::Presentation::ConveyorGrid* grid = LargeGrid.Get();
    Engine::SceneObject* viewport = grid ? grid->Owner().Parent() : nullptr;
    if (!viewport) return;
    if (!LargeCell_) LargeCell_ = grid->CellSize;
    const Engine::Vec2 room{grid->Transform().Size().x - grid->Padding.Total(0),
                            Engine::RectTransform::Of(*viewport).Size().y - grid->Padding.Total(1)};
    // While a dialogue runs here its box may stand at the frame's foot: the places stand above it, in even lines where
    // the frame is tall enough to leave the box its room, else in one line, smaller if they must, whichever gives the
    // larger cards. Only where neither fits does the first line stay full, so that the box stands beside the last
    // places. Else a tall screen fills its height with the cards rather than leaving its lower half bare, and places
    // over more than one line are shared out evenly, three and three rather than five and a lone sixth.
    FittedForDialogue_ = DialogueRuns();
    const std::optional<Engine::Vec2> spoken =
        *FittedForDialogue_
            ? CellAboveAFoot(room, *LargeCell_, grid->Spacing, Slots, SpokenFootRoom,
                             std::min(SpokenCardShrink, LargeCardShrink), LargeCardShrink, LargeCardGrowth)
            : std::nullopt;
    const Engine::Vec2 cell = spoken.value_or(
        CellForRoom(room, *LargeCell_, grid->Spacing, Slots, LargeCardShrink, LargeCardGrowth, !*FittedForDialogue_));
    // A line that holds every place is as wide as its places, so that it stands in the frame's middle rather than
    // from its left with the room for more places bare at its end.
    const int balanced = BalancedColumns(room, cell, grid->Spacing, Slots);
    const int columns = *FittedForDialogue_ && !spoken ? 0 : balanced > 0 ? balanced : std::max(Slots, 1);
    if (cell == grid->CellSize && columns == grid->ConstraintCount) return;
    grid->CellSize = cell;
    grid->ConstraintCount = columns;
    // The grid counts its columns and the height of its lines as it is first built: it is built again for the new size.
    if (grid->Initialised()) {
        grid->ClearConveyor();
        grid->Initialise(Slots);
    }
}

void BarracksContent::HandleVariableChangedEvent(Db::INotifyDatabaseVariableChanged& /*sender*/,
                                                 Db::DatabaseVariableChangeEventArgs& /*args*/) {
    const auto* buildings = CoreManager::Get<Buildings::BuildingCollection>();
    const auto record = buildings ? buildings->GetBuildingData(Barracks) : nullptr;
    const BuildingUpgradePanel* panel = Panel();
    if (!record || !panel || !panel->Config) return;
    const Buildings::BuildingConfig* config = panel->Config->GetBuildingInfo(Barracks);
    const Buildings::UpgradeConfig* track =
        config ? config->GetUpgrade(Buildings::BuildingUpgradeType::BarracksCapacity) : nullptr;
    const auto entry = CapacityRecord();
    if (!track || !entry) return;
    const int level = entry->UpgradeIndex.Value() - 1;
    // A saved level past the track's end is no level of it: the caption stays, as the roster's capacity does.
    if (level < 0 || level >= std::ssize(track->Data)) return;
    const int capacity = track->Data[static_cast<size_t>(level)].IntValue;
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (HeroCount) HeroCount->SetText(Localised("CHARACTER_COUNT", roster ? roster->CharacterCount() : 0, capacity));
    Slots = std::max(static_cast<int>(Populator->MasterItems().size()), capacity);
    EndFilter();
}

}  // namespace Korvex::BuildingScreens
