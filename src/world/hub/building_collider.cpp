/*
 * Follows one press on a building from finger down to finger up, then runs the reveal or the entry
 * that a tap starts. Press arms CanClick, and a drag or leaving the building clears it. OnUpdate
 * turns a long press on a locked building into a tooltip and notes that in HeldTooltip_, which
 * makes the Tap that follows do nothing. Tap picks its outcome from the heading marker that is
 * active. EnterAsync and RevealAsync close the global input gate while BuildingController works
 * and open it again afterwards, also when that work throws.
 */
#include "world/hub/building_collider.h"

#include <cmath>

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/input_gate.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_tool_tip_manager.h"
#include "data/save/i_database_manager.h"
#include "economy/currency/currency_bar.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/input/finger.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "state/components/state_changer.h"
#include "state/state_manager.h"
#include "world/hub/building_controller.h"
#include "world/hub/building_slot.h"
#include "world/hub/towns_names_and_buttons.h"

namespace Korvex::Buildings {

using Studio::Core::CoreManager;
using Studio::Core::EventsBase;
using Studio::Core::EventType;

// HeldTooltip_ is cleared here and not in Release, so that a Tap arriving after the release still
// sees that this press showed the tooltip.
void BuildingCollider::Press(Engine::Vec2 position) {
    MouseDownPos = position;
    CanClick = true;
    Down_ = true;
    PressTime_ = Engine::Time().UnscaledTime();
    HeldTooltip_ = false;
}

// Closes only a tooltip that the hold itself opened; one opened by a short tap stays up after the
// finger lifts.
void BuildingCollider::Release() {
    Down_ = false;
    auto* tooltips = dynamic_cast<Studio::Presentation::ToolTipManager*>(CoreManager::ToolTip());
    if (HeldTooltip_ && tooltips) tooltips->CloseOnceOpenedAsync().Forget();
}

void BuildingCollider::OnUpdate() {
    if (!Down_ || !CanClick || HeldTooltip_) return;
    // Both times come from the unscaled clock, so the threshold is measured in the same time that
    // Press recorded.
    if (Engine::Time().UnscaledTime() - PressTime_ < Engine::Finger::TapThreshold) return;
    if (!Engine::Input().Enabled || !Studio::StateManagement::StateManager::IsState<State::Hub>()) return;
    BuildingSlot* slot = Owner().GetComponent<BuildingSlot>();
    if (!slot || !IsLocked() || !Studio::Core::EventSystemSingleton::PermitCustom(slot->State)) return;
    // Only a tooltip of its own: one that was showing already is the press's to close, as any tap's.
    const auto* tooltips = dynamic_cast<const Studio::Presentation::ToolTipManager*>(CoreManager::ToolTip());
    if (!tooltips || tooltips->IsOpen()) return;
    ShowLockedTooltip(*slot);
    // From here the hold is spent: OnUpdate stops at its first check and Tap ignores the click
    // until the next Press.
    HeldTooltip_ = true;
}

// Reads the marker as it is shown, not the save. While the heading is hidden, as during a reveal,
// the building does not count as locked.
bool BuildingCollider::IsLocked() const {
    const BuildingSlot* slot = Owner().GetComponent<BuildingSlot>();
    return slot && slot->Heading && slot->Heading->Locked && slot->Heading->Locked->ActiveSelf();
}

void BuildingCollider::OnDrag(const Engine::PointerEvent& event) {
    if (!CanClick) return;
    // A drag of the town's camera must never open a building.
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    // The limit is one hundredth of the screen on either axis. On a 1920 by 1080 screen, 20 pixels
    // sideways (0.0104) end the click, while 10 pixels upwards (0.0093) do not. CanClick stays
    // false until the next Press, even if the finger returns to where it began.
    if (std::abs(event.Position.x - MouseDownPos.x) / screen.x > 0.01f ||
        std::abs(event.Position.y - MouseDownPos.y) / screen.y > 0.01f) {
        CanClick = false;
    }
}

void BuildingCollider::OnPointerClick(const Engine::PointerEvent&) {
    if (!CanClick) return;
    // A click that lands on interface drawn over the building is not the building's. The floating
    // marker calls Tap directly and so skips this check.
    if (!Engine::Input().Enabled || Engine::Input().IsPointerOverInterface()) return;
    Tap();
}

void BuildingCollider::Tap() {
    if (HeldTooltip_ || !Engine::Input().Enabled) return;
    if (!Studio::StateManagement::StateManager::IsState<State::Hub>()) return;
    BuildingSlot* slot = Owner().GetComponent<BuildingSlot>();
    if (!slot || !slot->Heading) return;
    auto* changer = slot->Heading->Owner().GetComponent<Studio::StateManagement::StateChanger>();
    // The changer sits on the heading's object. Without it no outcome runs, not even the locked
    // tooltip.
    if (!changer) return;
    // A building that the guide holds back says so, as a held-back button does.
    if (!Studio::Core::EventSystemSingleton::PermitTap(slot->State, Owner())) return;

    const BuildingHeading& heading = *slot->Heading;
    // The first active marker wins, in the order locked, reveal, default. With none active, as
    // while the first model loads or a reveal plays, a tap does nothing.
    if (heading.Locked && heading.Locked->ActiveSelf()) {
        ShowLockedTooltip(*slot);
    } else if (heading.Reveal && heading.Reveal->ActiveSelf()) {
        const auto* collection = CoreManager::Get<BuildingCollection>();
        const auto record = collection ? collection->GetBuildingData(slot->State) : nullptr;
        if (!record || record->Revealed.Value() || !slot->Config() || !slot->Config()->RequiresReveal) return;
        // Must be set before RevealAsync: UpdateBuilding works out the model from this record, and
        // while it is false a building still on its base model keeps the locked one, so nothing
        // new would be shown.
        record->Revealed.SetValue(true);
        if (auto* database = CoreManager::DB()) database->PushDataChanges();
        static_cast<void>(RevealAsync(slot));
    } else if (heading.Default && heading.Default->ActiveSelf()) {
        static_cast<void>(EnterAsync(changer, slot));
    }
}

void BuildingCollider::ShowLockedTooltip(BuildingSlot& slot) const {
    auto* tooltips = CoreManager::ToolTip();
    auto* controller = CoreManager::Get<BuildingController>();
    if (!tooltips || !slot.Heading || !slot.Heading->Locked) return;
    const BuildingConfig* config =
        controller && controller->BuildingMaster ? controller->BuildingMaster->GetBuildingInfo(slot.State) : nullptr;
    if (!config) return;
    std::string upper = slot.State;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // The stored loop counts from zero and the text from one: a LevelUnlocked of 4 is shown as 5.
    // The state's name gives the key, so "Tower" looks up "STATE_TOWER".
    const std::string message = Studio::Presentation::Localised(
        "BUILDING_UNLOCKEDAT", Studio::Presentation::Localised("STATE_" + upper), config->LevelUnlocked + 1);
    tooltips->Show(message, slot.Heading->Locked->GetComponent<Engine::RectTransform>(), Engine::Color(1.0f), false,
                   false);
}

// Changer and slot are held as Refs and tested again after the flight, since either may be
// destroyed while the coroutine waits.
Engine::Task<> BuildingCollider::EnterAsync(Engine::Ref<Studio::StateManagement::StateChanger> changer,
                                            Engine::Ref<BuildingSlot> slot) {
    EventsBase::LogEvent(EventType::BuildingEnterZoomBegin, 1, EventsBase::ParamList{});
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxBtnSelectOn);
    if (auto* controller = CoreManager::Get<BuildingController>()) {
        // Leaves before touching the input gate, which belongs to the flight already running.
        if (controller->BuildingZoomInProgress()) co_return;
        const Engine::Ref<BuildingController> held = controller;
        Engine::Input().Enabled = false;
        try {
            co_await held->ZoomIntoBuilding(slot ? slot->State : std::string());
        } catch (...) {
            // The gate is a plain switch: left off, it would lock the whole game.
            Engine::Input().Enabled = true;
            throw;
        }
        Engine::Input().Enabled = true;
    }
    if (auto* currencyBar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) currencyBar->Show(false);
    EventsBase::LogEvent(EventType::BuildingEnterZoomEnd, 1, EventsBase::ParamList{});
    // The state changes only after the flight, so the building's screen opens with the camera
    // already in place.
    if (changer) changer->ChangeState();
}

Engine::Task<> BuildingCollider::RevealAsync(Engine::Ref<BuildingSlot> slot) {
    // Copied because the slot may be gone by the time the closing event and the banner need its
    // name.
    const std::string state = slot->State;
    EventsBase::LogEvent(EventType::BuildingRevealBegin, 1, Studio::Core::Events::State(state));
    slot->HideHeadingUI();
    Engine::Input().Enabled = false;
    try {
        // UpdateBuilding may open the gate for a guide's dialogue, but closes it again before it
        // goes on, so the gate is still this method's to open.
        if (auto* controller = CoreManager::Get<BuildingController>()) co_await controller->UpdateBuilding(state);
    } catch (...) {
        Engine::Input().Enabled = true;
        throw;
    }
    Engine::Input().Enabled = true;
    // Picks the marker anew from the asset reference that UpdateBuilding has just recalculated;
    // all markers have been hidden since the start of the reveal.
    if (slot) slot->CalculateHeadingUI();
    EventsBase::LogEvent(EventType::BuildingRevealEnd, 1, Studio::Core::Events::State(state));
    if (!SayItIsOpen(state)) co_return;
    // The player reads it while looking for the building's name to tap: it stands clear of the town's names, once
    // they stand over the town again.
    co_await Engine::DelayFrames(2);
    if (auto* banner = CoreManager::InfoBanner()) banner->KeepClearOf(TownsNamesAndButtons());
}

bool BuildingCollider::SayItIsOpen(const std::string& state) {
    // The tap that raised the building does not go in, and a player who saw it rise expects to be inside: the town says
    // that one more tap enters. A guide that is speaking says it in its own words.
    const auto* dialogue = CoreManager::Dialogue();
    if (dialogue && dialogue->IsRunning()) return false;
    auto* banner = CoreManager::InfoBanner();
    if (!banner) return false;
    std::string upper = state;
    for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const std::string name = Studio::Presentation::Localised("STATE_" + upper);
    banner->ShowInfoPopUp(Studio::Presentation::Localised("BUILDING_OPENED_TITLE", name),
                          Studio::Presentation::Localised("BUILDING_OPENED_TAP", name),
                          Studio::Presentation::InformationType::Positive);
    return true;
}

}  // namespace Korvex::Buildings
