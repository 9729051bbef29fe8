#include "screens/buildings/barracks_content.h"

#include <utility>

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "buildings/building_ids.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/preferences.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/toggle.h"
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

void BarracksContent::Describe(Engine::Type<BarracksContent>& type) {
    type.Extends<Widgets::HeroListState>();
    type.Field("HeroCount", &BarracksContent::HeroCount, Engine::Required);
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

void BarracksContent::HandleEventLogged(const Studio::Core::EventsBase::EventArgs& args) {
    if (args.Type == Studio::Core::EventType::BuildingUpgradePanelOpened && FilterMenu) FilterMenu->Close();
}

void BarracksContent::Populate() {
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (!roster) return;
    Populator->SetMasterItems(roster->CharacterList());
    Slots = std::max(roster->CharacterCount(), roster->CharacterCapacity());
    ApplyFilters(*this);
    const bool large = Engine::Prefs().GetInt(GridPreference) == 0;
    GridToggle->SetIsOnWithoutNotify(large);
    ShowGrid(large);
    if (HeroCount)
        HeroCount->SetText(Localised("CHARACTER_COUNT", roster->CharacterCount(), roster->CharacterCapacity()));
    if (BuildingUpgradePanel* panel = Panel()) panel->Init();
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
    roster->PendingInspectCharacter = std::move(character);
    roster->PendingInspectType = Characters::InspectType::Full;
    StateManager::ChangeState<State::Inspect>();
}

void BarracksContent::BeginFilter() {
    Populator->BeginFilter();
}

void BarracksContent::DoFilter(const Studio::Presentation::FilterType& type, const std::vector<int>& allowedValues) {
    Populator->DoFilter(type, allowedValues);
}

void BarracksContent::EndFilter() {
    SetGridCells(SmallGrid.Get(), Slots);
    SetGridCells(LargeGrid.Get(), Slots);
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
