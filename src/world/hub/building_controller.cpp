/*
 * Moves the hub's camera between its resting place and the buildings, and swaps building models
 * while it stands there. Slots are looked up among this object's children by the name of their
 * state. LerpTransform carries every gradual camera move and guards it with
 * BuildingZoomInProgress_: a second move is refused, and OnEnterState leaves the camera alone
 * while one runs. UpdateBuilding plays its sequence only when the slot's recalculated asset
 * differs from the loaded one, so the save record must be changed before it is called.
 */
#include "world/hub/building_controller.h"

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "core/feature_controller.h"
#include "core/services/i_dialogue_system.h"
#include "economy/currency/currency_bar.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "state/components/state_root_component.h"
#include "state/state_manager.h"
#include "widgets/mini_scene.h"
#include "world/hub/building_slot.h"
#include "world/hub/hub_camera_drag.h"
#include "world/hub/hub_controller.h"
#include "world/hub/hub_ui.h"
#include "world/hub/nav_bar.h"

namespace Korvex::Buildings {

using Studio::Core::CoreManager;
using Studio::Presentation::AlphaFader;

void BuildingController::Describe(Engine::Type<BuildingController>& type) {
    type.Field("BuildingMaster", &BuildingController::BuildingMaster, Engine::Required);
    type.Field("UpgradeCameraPositionBlendCurve", &BuildingController::UpgradeCameraPositionBlendCurve);
}

void BuildingController::OnListenerAwake() {
    CoreManager::RegisterCoreGameplaySystem<BuildingController>(this);
    static_cast<void>(InitialiseAsync());
}

void BuildingController::OnListenerDestroy() {
    // At shutdown the manager may already be gone, and then there is nothing to deregister from.
    if (CoreManager::Instance()) CoreManager::DeregisterCoreGameplaySystem<BuildingController>(this);
}

Engine::Task<> BuildingController::InitialiseAsync() {
    co_await Engine::WaitUntil([] { return CoreManager::Get<BuildingCollection>() != nullptr; });
    co_await CoreManager::Get<BuildingCollection>()->InitialisedWaitHandle.WaitAsync();
    // Waiting on one slot after another costs no more than the slowest of them, because an event
    // that is already set lets the wait pass at once.
    for (BuildingSlot* slot : Owner().GetComponentsInChildren<BuildingSlot>()) {
        const Engine::Ref<BuildingSlot> held = slot;
        co_await held->InitialisedWaitHandle.WaitAsync();
    }
    InitialisedWaitHandle.Set();
    HubUI = Engine::Scenes().FindComponent<Buildings::HubUI>();
}

void BuildingController::OnEnterState(State::All, Studio::StateManagement::StateType) {
    // A running move owns the camera; placing it here would fight with the pose that LerpTransform
    // writes on each update.
    if (BuildingZoomInProgress_) return;
    BuildingSlot* slot = FindActiveSlot(Studio::StateManagement::StateManager::CurrentState().Name());
    if (!slot || !slot->Camera || !slot->UpgradeCameraTransform) return;
    // As after the tap's flight, the town is not dragged under the building's screen.
    if (Engine::Component* drag = HubDrag()) drag->SetEnabled(false);
    Engine::SceneObject& camera = slot->Camera->Owner();
    camera.SetPosition(slot->UpgradeCameraTransform->Position());
    camera.SetRotation(slot->UpgradeCameraTransform->Rotation());
}

// The name must match exactly, case included. Gives null when no slot has it, as for a state that
// is not a building's.
BuildingSlot* BuildingController::FindActiveSlot(const std::string& state) const {
    for (BuildingSlot* slot : Owner().GetComponentsInChildren<BuildingSlot>()) {
        if (slot->State == state) return slot;
    }
    return nullptr;
}

/// The fader on the content of the current state's screen, if it has one.
static AlphaFader* CurrentScreenFader() {
    const auto current = Studio::StateManagement::StateManager::CurrentState();
    for (auto* root : Engine::Scenes().FindComponents<Studio::StateManagement::StateRootComponent>()) {
        // A matching root without the fader ends the search with null, and the caller then leaves
        // the screen out of the fade.
        if (root->State == current && root->ContentObject) return root->ContentObject->GetComponent<AlphaFader>();
    }
    return nullptr;
}

Engine::Component* BuildingController::HubDrag() {
    auto* hub = CoreManager::Get<HubController>();
    Widgets::MiniScene* stage = hub ? hub->GetMiniScene("Hub") : nullptr;
    return stage ? stage->Owner().GetComponentInChildren<HubCameraDrag>(Engine::Inactive::Include) : nullptr;
}

Engine::Task<> BuildingController::UpdateAllBuildings() {
    std::vector<Engine::Task<>> loads;
    for (BuildingSlot* slot : Owner().GetComponentsInChildren<BuildingSlot>(Engine::Inactive::Include)) {
        // Clearing first empties the slot, so LoadModel finds no outgoing model and skips the
        // upgrade effect. The plot stays bare until its new model has loaded.
        slot->Clear();
        slot->CalculateAssetReference();
        loads.push_back(slot->LoadModel());
    }
    co_await Engine::WhenAll(std::move(loads));
}

Engine::Task<> BuildingController::LerpTransform(Engine::Ref<Engine::SceneObject> mover,
                                                 Engine::Ref<Engine::SceneObject> target, float duration) {
    // A refused move returns at once, and its caller cannot tell that from a finished one.
    if (BuildingZoomInProgress_ || !mover || !target) co_return;
    BuildingZoomInProgress_ = true;
    const Engine::Vec3 startPosition = mover->Position();
    const Engine::Quat startRotation = mover->Rotation();
    // Completion grows by frame time over duration. At 60 frames a second and 0.65 seconds each
    // update adds about 0.0256, so the loop ends after 39 updates. A duration of zero adds 1 and
    // ends it after a single update.
    for (float completion = 0; completion <= 0.99f;) {
        // A curve may overshoot, and glm::lerp accepts only weights from 0 to 1.
        const float weight = std::clamp(UpgradeCameraPositionBlendCurve.Evaluate(completion), 0.0f, 1.0f);
        mover->SetPosition(glm::mix(startPosition, target->Position(), weight));
        // A linear mix of two rotations is shorter than unit length, so it is normalised before
        // use. The target is read afresh on each pass, so a moving target is still met.
        mover->SetRotation(glm::normalize(glm::lerp(startRotation, target->Rotation(), weight)));
        completion += duration > 0 ? Engine::Time().DeltaTime() / duration : 1.0f;
        completion = std::clamp(completion, 0.0f, 1.0f);
        co_await Engine::NextUpdate();
        if (!mover || !target) {
            // The flag must be cleared on this way out too, or every later flight would be
            // refused.
            BuildingZoomInProgress_ = false;
            co_return;
        }
    }
    // The loop stops once completion passes 0.99, so the exact pose is set here.
    mover->SetPosition(target->Position());
    mover->SetRotation(target->Rotation());
    BuildingZoomInProgress_ = false;
}

// The state is taken by value, since a reference could dangle once the coroutine is suspended.
Engine::Task<> BuildingController::ZoomIntoBuilding(std::string state) {
    if (Engine::Component* drag = HubDrag()) drag->SetEnabled(false);
    BuildingSlot* slot = FindActiveSlot(state);
    if (!slot) co_return;
    if (HubUI) HubUI->Hide();
    if (auto* currencyBar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) currencyBar->Hide(true);
    if (slot->Camera) co_await LerpTransform(&slot->Camera->Owner(), slot->UpgradeCameraTransform, 0.65f);
}

Engine::Task<> BuildingController::UpdateBuilding(std::string state) {
    Engine::Component* drag = HubDrag();
    // The drag returns to what it was, not simply to on: under a building's screen it is already
    // off and must stay so.
    const bool dragWasOn = drag && drag->Enabled();
    if (drag) drag->SetEnabled(false);
    const Engine::Ref<Engine::Component> heldDrag = drag;

    const Engine::Ref<BuildingSlot> slot = FindActiveSlot(state);
    if (slot) {
        slot->CalculateAssetReference();
        // Unchanged only if both references exist and are equal. A slot that has loaded nothing
        // yet counts as changed.
        const bool unchanged =
            slot->LoadedReference() && slot->AssetReference() && *slot->LoadedReference() == *slot->AssetReference();
        if (!unchanged && slot->Camera) {
            const Engine::Ref<Engine::SceneObject> camera = &slot->Camera->Owner();
            // The camera's resting pose is that of its parent, which is where the flight back
            // ends.
            const Engine::Ref<Engine::SceneObject> home = camera->Parent();
            // Deliberately not awaited: the flight runs while the interface fades out.
            static_cast<void>(LerpTransform(camera, slot->UpgradeCameraTransform, 1));

            std::vector<Engine::Ref<AlphaFader>> faders;
            if (AlphaFader* screen = CurrentScreenFader()) faders.emplace_back(screen);
            if (auto* currencyBar = CoreManager::Get<Studio::Shop::CurrencyBarController>();
                currencyBar && currencyBar->AlphaFader &&
                !Studio::StateManagement::StateManager::IsState<State::Hub>()) {
                faders.push_back(currencyBar->AlphaFader);
            }
            if (auto* navBar = CoreManager::Get<NavBarController>(); navBar && navBar->AlphaFader) {
                faders.push_back(navBar->AlphaFader);
            }
            if (auto* minorBar = CoreManager::Get<MinorStateBarController>(); minorBar && minorBar->AlphaFader) {
                faders.push_back(minorBar->AlphaFader);
            }
            // Starts all the fades together and finishes with the slowest. A true argument fades
            // the interface out, false brings it back.
            const auto playAll = [&faders](bool reverse) {
                std::vector<Engine::Task<>> fades;
                for (const auto& fader : faders) {
                    if (!fader) continue;
                    if (reverse) fader->ResetCancellationSource();
                    fades.push_back(fader->TweenAsync(reverse, std::nullopt, -1));
                }
                return Engine::WhenAll(std::move(fades));
            };
            co_await playAll(true);
            // Cuts the pause down to whole milliseconds: 0.4567 seconds becomes 0.456.
            co_await Engine::Delay(std::floor(slot->PreUpgradePauseTime * 1000) / 1000);
            // When both models carry the reveal effect, this also waits for the incoming one to
            // finish, so the second pause starts after the effect.
            co_await slot->LoadModel();
            co_await Engine::Delay(std::floor(slot->PostUpgradePauseTime * 1000) / 1000);
            if (FeatureController::IsFeatureUnlocked(Feature::BuildingRevealTutorial)) {
                // The player must be able to answer the guide, so the gate opens for the dialogue
                // and closes again for the flight back. The caller has to open it for good, as
                // RevealAsync does.
                Engine::Input().Enabled = true;
                Studio::Core::EventsBase::LogEvent(Studio::Core::EventType::BuildingRevealFocus, 1,
                                                   Studio::Core::Events::State(state));
                co_await Engine::WaitWhile([] {
                    auto* dialogue = CoreManager::Dialogue();
                    return dialogue && dialogue->IsRunning();
                });
                Engine::Input().Enabled = false;
            }
            if (home) co_await LerpTransform(camera, home, 1);
            co_await playAll(false);
        }
    }
    // Reached also when there was no slot or nothing to show, so the drag is given back in those
    // cases too.
    if (heldDrag) heldDrag->SetEnabled(dragWasOn);
}

}  // namespace Korvex::Buildings
