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
#include "engine/reflect/type.h"
#include "engine/ui/canvas.h"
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

void BarracksContent::Describe(Engine::Type<BarracksContent>& type) {
    type.Extends<Widgets::HeroListState>();
    type.Field("HeroCount", &BarracksContent::HeroCount, Engine::Required);
    type.Field("Legend", &BarracksContent::Legend);
    type.Field("ReturnedMark", &BarracksContent::ReturnedMark);
    type.Field("ReturnedMarkTime", &BarracksContent::ReturnedMarkTime);
    type.Field("ReturnSlideTime", &BarracksContent::ReturnSlideTime);
    type.Field("ReturnSlideCurve", &BarracksContent::ReturnSlideCurve);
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

void BarracksContent::OnUpdate() {
    if (!Legend) return;
    const auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
    const bool spoken = dialogue && dialogue->IsBoxShown();
    if (Legend->ActiveSelf() == spoken) Legend->SetActive(!spoken);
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

    // Back from the page of the hero tapped here: his card may have moved with the power that he gained there.
    const auto opened = std::exchange(Opened_, {}).lock();
    if (opened && roster->PendingInspectCharacter == opened)
        MarkReturnedHeroAsync(opened, std::exchange(OpenedAt_, -1)).Forget();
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
    const auto& shown = Populator->FilteredItems;
    const auto place = std::ranges::find(shown, character);
    Opened_ = character;
    OpenedAt_ = place == shown.end() ? -1 : static_cast<int>(place - shown.begin());
    roster->PendingInspectCharacter = std::move(character);
    roster->PendingInspectType = Characters::InspectType::Full;
    StateManager::ChangeState<State::Inspect>();
}

Studio::Presentation::ConveyorGrid* BarracksContent::ShownGrid() const {
    return GridToggle && GridToggle->IsOn() ? LargeGrid.Get() : SmallGrid.Get();
}

Engine::Task<> BarracksContent::MarkReturnedHeroAsync(std::shared_ptr<Characters::CharacterInstanceData> hero,
                                                      int from) {
    // The screen is filled while hidden and then slides in: a card that moved before it settled would move unseen.
    co_await Engine::DelayFrames(2, DestroyToken());
    co_await Engine::WaitWhile([this] { return TweeningIn(); }, DestroyToken());
    Studio::Presentation::ConveyorGrid* grid = ShownGrid();
    if (!grid) co_return;
    Engine::Ref<Widgets::HeroThumbnail> card;
    const Engine::RectTransform* oldPlace = nullptr;
    for (const auto& view : grid->ViewableListItems()) {
        if (!view || !view->Owner().ActiveSelf()) continue;
        if (auto* thumbnail = dynamic_cast<Widgets::HeroThumbnail*>(view.Get());
            thumbnail && thumbnail->Character == hero)
            card = thumbnail;
        if (view->Index == from) oldPlace = view->Owner().GetComponent<Engine::RectTransform>();
    }
    // A card drawn over the others is not cut at the list's edge: it slides only from a place in sight.
    const Engine::RectTransform* viewport =
        grid->ViewportTransform ? grid->ViewportTransform.Get()
                                : (grid->ParentScrollView ? &grid->ParentScrollView->ViewportRect() : nullptr);
    if (oldPlace && viewport && !viewport->ContainsScreenPoint(oldPlace->ScreenRect().Center())) oldPlace = nullptr;
    // Filtered out, or scrolled out of sight: there is no card to follow.
    if (!card) co_return;
    Engine::Ref<Engine::SceneObject> mark = ReturnedMark.empty() ? nullptr : card->Owner().FindChild(ReturnedMark);
    if (mark) mark->SetActive(true);
    const auto stillShown = [&] { return card && card->Character == hero && card->Owner().ActiveInHierarchy(); };

    const double shownAt = Engine::Time().UnscaledTime();
    if (oldPlace && &oldPlace->Owner() != &card->Owner()) {
        const Engine::Vec2 offset =
            oldPlace->AnchoredPosition() - card->Owner().GetComponent<Engine::RectTransform>()->AnchoredPosition();
        co_await SlideCardAsync(card, offset);
    }
    while (stillShown() && Engine::Time().UnscaledTime() - shownAt < ReturnedMarkTime)
        co_await Engine::NextUpdate(DestroyToken());
    if (mark) mark->SetActive(false);
}

Engine::Task<> BarracksContent::SlideCardAsync(Engine::Ref<Widgets::HeroThumbnail> card, Engine::Vec2 from) {
    const std::shared_ptr<Characters::CharacterInstanceData> hero = card->Character;
    // The card's parts move, not the card, whose place the grid keeps; and it is drawn over the cards that it passes.
    std::vector<std::pair<Engine::Ref<Engine::RectTransform>, Engine::Vec2>> parts;
    for (const auto& child : card->Owner().Children()) {
        if (auto* rect = child->GetComponent<Engine::RectTransform>())
            parts.emplace_back(rect, rect->AnchoredPosition());
    }
    const Engine::Canvas* screenCanvas = Owner().GetComponentInParent<Engine::Canvas>();
    Engine::Ref<Engine::Canvas> raised = &card->Owner().AddComponent<Engine::Canvas>();
    raised->OverrideSorting = true;
    raised->SortOrder = (screenCanvas ? screenCanvas->SortOrder : 0) + 1;

    const auto place = [&](float left) {
        for (auto& [rect, rest] : parts) {
            if (rect) rect->SetAnchoredPosition(rest + from * left);
        }
    };
    for (float elapsed = 0; elapsed < ReturnSlideTime && card && card->Character == hero;) {
        place(1 - ReturnSlideCurve.Evaluate(elapsed / ReturnSlideTime));
        co_await Engine::NextUpdate(DestroyToken());
        elapsed += Engine::Time().SmoothDeltaTime();
    }
    place(0);
    if (raised) raised->Destroy();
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
