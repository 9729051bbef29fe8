/*
 * Points the building screens at two scene objects and switches their wait indicators as loading
 * drags on or ends. LoadAsync looks both up after the base load, and the two delayed-loading
 * handlers go through those references, skipping whichever was not found or has no indicator set.
 * The barracks' root adds one more wait on top of that load.
 */
#include "world/hub/building_state_root_component.h"

#include "heroes/character_collection.h"
#include "state/state_manager.h"
#include "world/hub/hub_ui.h"
#include "world/hub/nav_bar.h"

namespace Korvex::Buildings {

using Studio::Core::CoreManager;

Engine::Task<> BuildingStateRootComponent::LoadAsync() {
    co_await StateRootComponent::LoadAsync();
    HubUI = Engine::Scenes().FindComponent<Buildings::HubUI>();
    NavBarController = Engine::Scenes().FindComponent<Buildings::NavBarController>();
    if (NavBarController && NavBarController->StateWaitObject) NavBarController->StateWaitObject->SetActive(false);
}

Engine::Task<> BuildingStateRootComponent::HandleDelayedStateStillLoadingAsync(
    const Studio::StateManagement::StateInfo*) {
    if (!Studio::StateManagement::StateManager::IsState<State::Hub>()) {
        if (NavBarController && NavBarController->StateWaitObject) NavBarController->StateWaitObject->SetActive(true);
        co_return;
    }
    // From the town, the wait shows for long enough to be read.
    if (HubUI && HubUI->HubWaitObject) HubUI->HubWaitObject->SetActive(true);
    co_await Engine::Delay(0.5);
}

Engine::Task<> BuildingStateRootComponent::HandleDelayedStateCompletedLoadingAsync(
    const Studio::StateManagement::StateInfo*) {
    // Both are hidden whichever one was shown, so the choice made while loading need not be
    // remembered, even if the current state has changed since.
    if (HubUI && HubUI->HubWaitObject) HubUI->HubWaitObject->SetActive(false);
    if (NavBarController && NavBarController->StateWaitObject) NavBarController->StateWaitObject->SetActive(false);
    co_return;
}

Engine::Task<> BarracksRootComponent::LoadAsync() {
    co_await BuildingStateRootComponent::LoadAsync();
    // With no roster registered the load finishes without this wait.
    if (auto* roster = CoreManager::Get<Characters::CharacterCollection>())
        co_await roster->InitialisedWaitHandle.WaitAsync();
}

}  // namespace Korvex::Buildings
