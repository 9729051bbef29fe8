/*
 * Glides the town camera to the building that matches a given state, and widens the set of objects
 * that take input while a dialogue waits in the open town.
 */
#include "dialogue/actions/hub_actions.h"

#include "core/core_manager.h"
#include "engine/reflect/type.h"
#include "widgets/mini_scene.h"
#include "world/hub/building_slot.h"
#include "world/hub/hub_camera_drag.h"
#include "world/hub/hub_controller.h"

namespace Korvex::Dialogue {

using Studio::Core::CoreManager;

void ShowBuildingAction::Describe(Engine::Type<ShowBuildingAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("State", &ShowBuildingAction::State, Engine::Required);
    type.Field("Time", &ShowBuildingAction::Time);
}

Engine::Task<> ShowBuildingAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    auto* hub = CoreManager::Get<Buildings::HubController>();
    Widgets::MiniScene* town = hub ? hub->GetMiniScene("Hub") : nullptr;
    if (!town) co_return;
    // The search includes inactive objects, so the camera drag is found even while it is switched
    // off.
    auto* drag = town->Owner().GetComponentInChildren<Buildings::HubCameraDrag>(Engine::Inactive::Include);
    const Buildings::BuildingSlot* building = nullptr;
    for (const Buildings::BuildingSlot* slot : town->Owner().GetComponentsInChildren<Buildings::BuildingSlot>()) {
        // The loop runs on after a match, so if two slots share the state the last one found is
        // taken.
        if (slot->State == State) building = slot;
    }
    if (!drag || !building) co_return;
    const Engine::Ref<Buildings::HubCameraDrag> held = drag;
    // Awaited, so the next step starts only when the glide is over; of the building's position
    // only x matters.
    co_await held->GlideTo(building->Owner().Position().x, Time);
}

void WaitInOpenTownAction::Describe(Engine::Type<WaitInOpenTownAction>& type) {
    type.Extends<Studio::Dialogue::WaitForMultipleEventsAction>();
    type.Field("OpenInputObjects", &WaitInOpenTownAction::OpenInputObjects);
}

std::vector<std::string> WaitInOpenTownAction::PermittedInputObjects() const {
    // A copy is extended, so AllowedInputObjects still names only what is asked for: with A
    // allowed and B open, this returns A, B while the member stays A.
    std::vector<std::string> permitted = AllowedInputObjects;
    permitted.insert(permitted.end(), OpenInputObjects.begin(), OpenInputObjects.end());
    return permitted;
}

}  // namespace Korvex::Dialogue
