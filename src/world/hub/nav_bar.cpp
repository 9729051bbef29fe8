/*
 * Registers the navigation bars while they are enabled and keeps each button's visibility and
 * highlight up to date. A button refreshes itself once its caption is localised and again after a
 * building's reveal, each time an update later. Whether it shows is worked out from the building's
 * configuration, the campaign's progress and the building's saved record; whether it is
 * highlighted depends on the current state's name alone.
 */
#include "world/hub/nav_bar.h"

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "core/services/i_dialogue_system.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "presentation/localisation/text_localiser.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "state/state_manager.h"

namespace Korvex::Buildings {

using Studio::Core::CoreManager;

void NavBarController::Describe(Engine::Type<NavBarController>& type) {
    type.Field("StateWaitObject", &NavBarController::StateWaitObject);
    type.Field("AlphaFader", &NavBarController::AlphaFader);
}

void NavBarController::OnEnable() {
    CoreManager::RegisterCoreGameplaySystem<NavBarController>(this);
}

// The manager may already be gone when the bar is disabled, as at shutdown, so it is asked for
// before deregistering.
void NavBarController::OnDisable() {
    if (CoreManager::Instance()) CoreManager::DeregisterCoreGameplaySystem<NavBarController>(this);
}

void MinorStateBarController::Describe(Engine::Type<MinorStateBarController>& type) {
    type.Field("AlphaFader", &MinorStateBarController::AlphaFader);
}

void MinorStateBarController::OnEnable() {
    CoreManager::RegisterCoreGameplaySystem<MinorStateBarController>(this);
}

void MinorStateBarController::OnDisable() {
    if (CoreManager::Instance()) CoreManager::DeregisterCoreGameplaySystem<MinorStateBarController>(this);
}

void NavBarButton::Describe(Engine::Type<NavBarButton>& type) {
    type.Field("State", &NavBarButton::State, Engine::Required);
    type.Field("Label", &NavBarButton::Label);
    type.Field("Selected", &NavBarButton::Selected);
    type.Field("Root", &NavBarButton::Root);
    type.Field("BuildingMaster", &NavBarButton::BuildingMaster);
    type.Field("ActiveTextColor", &NavBarButton::ActiveTextColor);
    type.Field("InactiveTextColor", &NavBarButton::InactiveTextColor);
    type.Action("OnClick", &NavBarButton::OnClick);
}

// Subscribed until the listener is destroyed, so a button hidden as locked can still hear of the
// reveal that unlocks it.
void NavBarButton::OnListenerAwake() {
    static_cast<void>(RefreshAfterLocalisingAsync());
    Studio::Core::EventsBase::EventLoggedEvent().Subscribe(this, &NavBarButton::EventLogged);
}

void NavBarButton::OnListenerDestroy() {
    Studio::Core::EventsBase::EventLoggedEvent().Unsubscribe(this, &NavBarButton::EventLogged);
}

void NavBarButton::EventLogged(const Studio::Core::EventsBase::EventArgs& event) {
    if (event.Type == Studio::Core::EventType::BuildingRevealEnd) RefreshAfterRevealAsync().Forget();
}

Engine::Task<> NavBarButton::RefreshAfterRevealAsync() {
    // While the guide speaks, it leads the way in itself, with the bar under its words; the bar follows at the next
    // change of state.
    co_await Engine::NextUpdate();
    // Asked an update after the event, so that a dialogue begun in the meantime counts as running.
    // Without a dialogue system the button simply refreshes.
    const auto* dialogue = CoreManager::Dialogue();
    if (!dialogue || !dialogue->IsRunning()) Refresh();
}

Engine::Task<> NavBarButton::RefreshAfterLocalisingAsync() {
    // The caption is localised first, so that its colour is not overwritten by the localiser's.
    co_await Engine::NextUpdate();
    Studio::Presentation::LocaliseAllTexts(Owner());
    Refresh();
}

// A state without a building configuration is always open. Otherwise the campaign's loop must have
// reached `LevelUnlocked`: with 2, loop 1 is refused and loop 2 goes on to the next test. A
// missing map record counts as loop 0. The building must then have a saved record, and must have
// been revealed if its configuration asks for that.
bool NavBarButton::IsUnlocked() const {
    const BuildingConfig* config = BuildingMaster ? BuildingMaster->GetBuildingInfo(State) : nullptr;
    if (!config) return true;
    auto* database = CoreManager::DB();
    const auto map = database ? database->Get<Map::MapData>() : nullptr;
    if ((map ? map->LoopIndex.Value() : 0) < config->LevelUnlocked) return false;
    const auto* collection = CoreManager::Get<BuildingCollection>();
    const auto record = collection ? collection->GetBuildingData(State) : nullptr;
    if (!record) return false;
    return !config->RequiresReveal || record->Revealed.Value();
}

// `State` must equal the name of the current state exactly for the highlight. Colour and marker
// are set even when the root is hidden, so they are already right when the button appears.
void NavBarButton::Refresh() {
    if (Root) Root->SetActive(IsUnlocked());
    const bool current = Studio::StateManagement::StateManager::CurrentState().Name() == State;
    if (Label) Label->Color = current ? ActiveTextColor : InactiveTextColor;
    if (Selected) Selected->SetActive(current);
}

}  // namespace Korvex::Buildings
