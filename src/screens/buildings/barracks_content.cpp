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
#include "engine/input/input_system.h"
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
    type.Field("ReturnSlideDelay", &BarracksContent::ReturnSlideDelay);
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
        MarkReturnedHeroAsync(opened, std::exchange(OpenedOrder_, {})).Forget();
}

void BarracksContent::Depopulate() {
    Widgets::HeroListState::Depopulate();
}

void BarracksContent::OnGridToggled() {
    Engine::Prefs().SetInt(GridPreference, GridToggle->IsOn() ? 0 : 1);
}

void BarracksContent::CharacterClicked(std::shared_ptr<Characters::CharacterInstanceData> character) {
    auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (!Gliding_.empty()) character = HeroDrawnAt(Engine::Input().PointerPosition());
    if (!character || !roster) return;
    Opened_ = character;
    OpenedOrder_.assign(Populator->FilteredItems.begin(), Populator->FilteredItems.end());
    roster->PendingInspectCharacter = std::move(character);
    roster->PendingInspectType = Characters::InspectType::Full;
    StateManager::ChangeState<State::Inspect>();
}

Studio::Presentation::ConveyorGrid* BarracksContent::ShownGrid() const {
    return GridToggle && GridToggle->IsOn() ? LargeGrid.Get() : SmallGrid.Get();
}

std::shared_ptr<Characters::CharacterInstanceData> BarracksContent::HeroDrawnAt(Engine::Vec2 screenPoint) const {
    // A card is drawn where its parts are, which is its place in the grid once it stands still.
    const auto drawnThere = [&](const Widgets::HeroThumbnail& card) {
        if (!card.Character || !card.Owner().ActiveInHierarchy()) return false;
        for (const auto& part : card.Owner().Children()) {
            const auto* rect = part->ActiveSelf() ? part->GetComponent<Engine::RectTransform>() : nullptr;
            if (rect && rect->ContainsScreenPoint(screenPoint)) return true;
        }
        return false;
    };
    for (const auto& card : Gliding_) {
        if (card && drawnThere(*card)) return card->Character;
    }
    const Studio::Presentation::ConveyorGrid* grid = ShownGrid();
    if (!grid) return nullptr;
    for (const auto& view : grid->ViewableListItems()) {
        const auto* card = view ? dynamic_cast<const Widgets::HeroThumbnail*>(view.Get()) : nullptr;
        const bool gliding = std::ranges::any_of(Gliding_, [&](const auto& glides) { return glides.Get() == card; });
        if (card && !gliding && drawnThere(*card)) return card->Character;
    }
    return nullptr;
}

namespace {

/// A card whose place in the list changed: its parts are drawn from its old place until they glide to its new one.
/// The card itself keeps the place that the grid gives it.
struct MovedCard {
    Engine::Ref<Widgets::HeroThumbnail> Card;
    std::shared_ptr<Characters::CharacterInstanceData> Hero;
    Engine::Vec2 From;
    std::vector<std::pair<Engine::Ref<Engine::RectTransform>, Engine::Vec2>> Parts;
    Engine::Ref<Engine::Canvas> Raised;

    bool StillShown() const { return Card && Card->Character == Hero && Card->Owner().ActiveInHierarchy(); }
    /// `left` is the share of the way still to go: 1 at the old place, 0 at the new one.
    void Place(float left) const {
        for (const auto& [rect, rest] : Parts) {
            if (rect) rect->SetAnchoredPosition(rest + From * left);
        }
    }
    void Settle() {
        Place(0);
        if (Raised) Raised->Destroy();
        Raised = nullptr;
    }
};

}  // namespace

Engine::Task<> BarracksContent::MarkReturnedHeroAsync(
    std::shared_ptr<Characters::CharacterInstanceData> hero,
    std::vector<std::weak_ptr<Characters::CharacterInstanceData>> before) {
    // The views take their places in the grid's first frames.
    co_await Engine::DelayFrames(2, DestroyToken());
    Studio::Presentation::ConveyorGrid* grid = ShownGrid();
    if (!grid) co_return;
    const Engine::RectTransform* viewport =
        grid->ViewportTransform ? grid->ViewportTransform.Get()
                                : (grid->ParentScrollView ? &grid->ParentScrollView->ViewportRect() : nullptr);
    // A card drawn over the others is not cut at the list's edge: only cards whose old and new places are both in
    // sight slide.
    const auto inSight = [&](const Engine::RectTransform& place) {
        return !viewport || viewport->ContainsScreenPoint(place.ScreenRect().Center());
    };
    const auto placeOf = [&](int index) -> const Engine::RectTransform* {
        for (const auto& view : grid->ViewableListItems()) {
            if (view && view->Owner().ActiveSelf() && view->Index == index)
                return view->Owner().GetComponent<Engine::RectTransform>();
        }
        return nullptr;
    };
    const auto placeBefore = [&](const std::shared_ptr<Characters::CharacterInstanceData>& shown) {
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i].lock() == shown) return static_cast<int>(i);
        }
        return -1;
    };

    Engine::Ref<Widgets::HeroThumbnail> card;
    std::vector<MovedCard> moved;
    const Engine::Canvas* screenCanvas = Owner().GetComponentInParent<Engine::Canvas>();
    for (const auto& view : grid->ViewableListItems()) {
        auto* thumbnail =
            view && view->Owner().ActiveSelf() ? dynamic_cast<Widgets::HeroThumbnail*>(view.Get()) : nullptr;
        if (!thumbnail || !thumbnail->Character) continue;
        if (thumbnail->Character == hero) card = thumbnail;
        const int was = placeBefore(thumbnail->Character);
        const Engine::RectTransform* oldPlace = was < 0 || was == thumbnail->Index ? nullptr : placeOf(was);
        const auto* newPlace = thumbnail->Owner().GetComponent<Engine::RectTransform>();
        if (!oldPlace || !newPlace || !inSight(*oldPlace) || !inSight(*newPlace)) continue;
        MovedCard& entry = moved.emplace_back();
        entry.Card = thumbnail;
        entry.Hero = thumbnail->Character;
        entry.From = oldPlace->AnchoredPosition() - newPlace->AnchoredPosition();
        for (const auto& child : thumbnail->Owner().Children()) {
            if (auto* rect = child->GetComponent<Engine::RectTransform>())
                entry.Parts.emplace_back(rect, rect->AnchoredPosition());
        }
        // The hero the player followed passes over the others.
        entry.Raised = &thumbnail->Owner().AddComponent<Engine::Canvas>();
        entry.Raised->OverrideSorting = true;
        entry.Raised->SortOrder = (screenCanvas ? screenCanvas->SortOrder : 0) + (entry.Hero == hero ? 2 : 1);
        entry.Place(1);
    }
    // The followed hero is drawn over the others.
    std::ranges::stable_partition(moved, [&](const MovedCard& entry) { return entry.Hero == hero; });
    Gliding_.clear();
    for (const MovedCard& entry : moved) Gliding_.push_back(entry.Card);
    // Filtered out, or scrolled out of sight: there is no card to follow.
    Engine::Ref<Engine::SceneObject> mark =
        !card || ReturnedMark.empty() ? nullptr : card->Owner().FindChild(ReturnedMark);
    if (mark) mark->SetActive(true);
    const double shownAt = Engine::Time().UnscaledTime();

    // The screen slides in with the cards where the player left them; they stand there a moment, then glide.
    co_await Engine::WaitWhile([this] { return TweeningIn(); }, DestroyToken());
    for (const double inAt = Engine::Time().UnscaledTime(); Engine::Time().UnscaledTime() - inAt < ReturnSlideDelay;)
        co_await Engine::NextUpdate(DestroyToken());
    for (float elapsed = 0; elapsed < ReturnSlideTime;) {
        const float left = 1 - ReturnSlideCurve.Evaluate(elapsed / ReturnSlideTime);
        for (MovedCard& entry : moved) {
            if (entry.StillShown())
                entry.Place(left);
            else
                entry.Settle();
        }
        co_await Engine::NextUpdate(DestroyToken());
        elapsed += Engine::Time().SmoothDeltaTime();
    }
    for (MovedCard& entry : moved) entry.Settle();
    Gliding_.clear();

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
