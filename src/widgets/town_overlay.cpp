/*
 * Turns town events into calls to the subclass's show and hide methods. Two flags remember whether
 * a reveal or a zoom is under way, and a dialogue's end brings the overlay back only when both are
 * clear. The withdrawn flag is set before the overlay hides and cleared before it shows, so a
 * subclass reads the new value inside either call.
 */
#include "widgets/town_overlay.h"

#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "engine/async/waits.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/state_manager.h"

namespace Korvex::Widgets {

using Studio::Core::CoreManager;
using Studio::Core::EventType;

void TownOverlay::FollowTownEvent(const Studio::Core::EventsBase::EventArgs& event) {
    const bool inHub = Studio::StateManagement::StateManager::IsState<State::Hub>();
    switch (event.Type) {
        case EventType::BuildingRevealBegin:
            IsRevealingBuilding = true;
            Withdrawn_ = true;
            HideOverlay();
            if (auto* audio = CoreManager::AudioManager())
                audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxBtnSelectOn);
            break;
        case EventType::BuildingRevealEnd:
            IsRevealingBuilding = false;
            ShowAfterRevealAsync().Forget();
            break;
        case EventType::DialogueBoxShow: {
            if (!inHub) break;
            const auto* box = event.Find<Studio::Core::Events::DialogueBoxType>();
            // Another box leaves the overlay as it stands, shown once the dialogues before have ended.
            if (box && box->Value != Studio::Dialogue::DialogueBoxState::Hub) {
                if (!IsRevealingBuilding) Withdrawn_ = false;
                break;
            }
            Withdrawn_ = true;
            HideOverlay();
            break;
        }
        case EventType::DialogueBoxHide:
        case EventType::DialogueSystemEnd:
            if (inHub && !IsRevealingBuilding && !IsZoomingBuilding) {
                Withdrawn_ = false;
                ShowOverlay();
            }
            break;
        // A zoom by itself neither hides nor shows the overlay; the flag only stops a dialogue's
        // end from showing it meanwhile.
        case EventType::BuildingEnterZoomBegin:
            IsZoomingBuilding = true;
            break;
        case EventType::BuildingEnterZoomEnd:
            IsZoomingBuilding = false;
            break;
        default:
            break;
    }
}

Engine::Task<> TownOverlay::ShowAfterRevealAsync() {
    // Waiting one update lets a dialogue that starts in answer to the reveal's end be running
    // before the check. The overlay then stays hidden until that dialogue's own end event.
    co_await Engine::NextUpdate();
    const auto* dialogue = CoreManager::Dialogue();
    if (dialogue && dialogue->IsRunning()) co_return;
    Withdrawn_ = false;
    ShowOverlay();
}

}  // namespace Korvex::Widgets
