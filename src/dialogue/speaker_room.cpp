#include "dialogue/speaker_room.h"

#include <algorithm>
#include <utility>

#include "core/core_manager.h"
#include "core/services/i_screen_transition.h"
#include "dialogue/box_placing.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/kept_in_sight.h"
#include "engine/animation/curve.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/world_text.h"
#include "state/state_manager.h"

namespace Studio::Dialogue {

namespace {

/// How often the room needed is measured again while the speaker is due: the world may still be coming in.
constexpr int Every = 10;
/// Halvings of the way in the search for the room needed.
constexpr int Halvings = 6;

DialogueSystem* System() {
    return dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
}

}  // namespace

void SpeakerRoom::Describe(Engine::Type<SpeakerRoom>& type) {
    type.Field("Offset", &SpeakerRoom::Offset);
    type.Field("Seconds", &SpeakerRoom::Seconds);
}

bool SpeakerRoom::MakingRoom() {
    const bool due = SpeakerDue();
    // On its way home too: a box or a hand that came meanwhile would stand beside what it shows once the world stood.
    return std::ranges::any_of(Engine::Scenes().FindComponents<SpeakerRoom>(), [due](SpeakerRoom* room) {
        return room->IsActiveAndEnabled() && (room->Progress_ < 1 || (due && room->Share_ < room->ShareNeeded()));
    });
}

bool SpeakerRoom::SpeakerDue() {
    const DialogueSystem* system = System();
    if (!system || !system->IsRunning()) return false;
    const DialogueBox* box = system->Box();
    if (box && box->HubBox && box->HubBox->ActiveInHierarchy()) return true;
    // A box with a speaker later in the dialogue: the room is made before it shows, so that it is placed once. An
    // authored pause before it is a while in which the screen is to be looked at as it stands: the room is made when
    // the pause is over, not at its start, so that nothing steps aside for a speaker who is not yet there.
    const Dialogue* dialogue = system->CurrentDialogue();
    if (!dialogue) return false;
    for (size_t index = std::max(system->CurrentActionIdx(), 0); index < dialogue->Actions.size(); ++index) {
        if (dynamic_cast<const WaitForTimeAction*>(dialogue->Actions[index].Get())) return false;
        const auto* show = dynamic_cast<const ShowBoxAction*>(dialogue->Actions[index].Get());
        if (show && !show->Character.empty()) return true;
    }
    return false;
}

float SpeakerRoom::ShareNeeded() {
    DialogueSystem* system = System();
    const DialogueBox* box = system ? system->Box() : nullptr;
    const Engine::Camera* cam = system ? CameraInView(system->GetCurrentCamera()) : nullptr;
    const std::optional<float> reach = box ? box->SpeakerPanelReach() : std::nullopt;
    if (!cam || !reach || !Authored_) return 0.0f;
    const float clear = *reach + BoxPlacing::Gap;
    const float now = Share_;
    // What the world shows rises steadily along the way: the least share that clears the panel lies between one that
    // does not and one that does.
    const auto clears = [&](float share) {
        Share_ = share;
        Pose();
        const std::optional<float> lowest = LowestShown(*cam);
        return !lowest || *lowest >= clear;
    };
    float needed = 1.0f;
    if (clears(0.0f)) {
        needed = 0.0f;
    } else if (clears(1.0f)) {
        float low = 0.0f;
        for (int halving = 0; halving < Halvings; ++halving) {
            const float middle = (low + needed) / 2;
            (clears(middle) ? needed : low) = middle;
        }
    }
    Share_ = now;
    Pose();
    return needed;
}

std::optional<float> SpeakerRoom::LowestShown(const Engine::Camera& cam) const {
    const Engine::SceneObject* root = &Owner();
    while (root->Parent()) root = root->Parent();
    const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
    std::optional<float> lowest;
    const auto add = [&](const Engine::Rect& rect) {
        if (rect.Size.x > 0 && rect.Size.y > 0 && Overlap(rect, screen))
            lowest = std::min(lowest.value_or(rect.Min.y), rect.Min.y);
    };
    for (const KeptInSight* thing : Engine::Scenes().FindComponents<KeptInSight>()) {
        if (thing->IsActiveAndEnabled() && thing->Owner().IsChildOf(*root)) add(PointedRect(thing->Owner(), &cam));
    }
    for (const Engine::WorldText* text : Engine::Scenes().FindComponents<Engine::WorldText>()) {
        if (!text->IsActiveAndEnabled() || !text->Owner().IsChildOf(*root) || text->PlainText().empty()) continue;
        for (const Engine::Rect& label : TargetLabels(text->Owner(), &cam)) add(label);
    }
    return lowest;
}

void SpeakerRoom::OnEnable() {
    if (!Authored_) Authored_ = Owner().LocalPosition();
    Opening_ = true;
    Share_ = From_ = Wanted_ = 0;
    Progress_ = 1;
    Updates_ = 0;
    Guessed_ = false;
    Pose();
}

void SpeakerRoom::OnDisable() {
    Share_ = From_ = Wanted_ = 0;
    Progress_ = 1;
    Pose();
    HoldTaps(false);
}

// Late in the frame, so that a dialogue that came with this frame's tasks is seen before the frame is drawn.
void SpeakerRoom::OnLateUpdate() {
    // Once the dialogue is over, with no finger of its own left pointing and no touch held on the screen, the world
    // eases back to its own framing, so that every visit reads the same once the speaker has gone. While any step of
    // the dialogue is still to come it stays where it stands: a hand that points at a marker points where it is.
    float wanted = Wanted_;
    const bool due = SpeakerDue();
    const bool uncovered = Uncovered();
    // A dialogue that the screen's opening started is still loading in its first frames: it is taken for one that
    // speaks, as those that a screen opens with do, so that the screen is not first seen in a framing that it leaves.
    const DialogueSystem* system = System();
    Opening_ = Opening_ && system && system->IsRunning() && !system->CurrentDialogue();
    if ((due && !uncovered) || Opening_) {
        // A speaker due as the screen opens finds the room made under the cover: the screen opens once, at the
        // framing that it keeps while he speaks, rather than at its own and then drawing back before the player's eyes.
        StandAt(ShareNeeded());
        Guessed_ = Opening_ && !due;
        return;
    }
    if ((Guessed_ || !uncovered) && !due) {
        // The dialogue that the screen opened with has come, and nobody speaks in it, or none is due while the screen
        // is still covered: the screen stands at once at its own framing, as on a visit where nobody speaks. Eased
        // home later, it glided behind a card that the player had opened meanwhile, and the markers were elsewhere
        // once the card was closed.
        Guessed_ = false;
        StandAt(0.0f);
        return;
    }
    Guessed_ = false;
    if (due) {
        wanted = Updates_++ % Every == 0 ? ShareNeeded() : Wanted_;
    } else if (!DialogueRunning() && !Engine::Input().IsPointerDown()) {
        wanted = 0;
    }
    if (!due) Updates_ = 0;
    if (wanted != Wanted_) {
        From_ = Share_;
        Wanted_ = wanted;
        Progress_ = 0;
    }
    if (Progress_ < 1) {
        // Each glide takes the same time, however short its way: a short one done in a frame or two reads as a jump.
        Progress_ = Seconds > 0 ? std::min(1.0f, Progress_ + Engine::Time().DeltaTime() / Seconds) : 1.0f;
        Share_ = Progress_ < 1 ? From_ + (Wanted_ - From_) * Engine::Curve::EaseInOut().Evaluate(Progress_) : Wanted_;
        Pose();
    }
    // A tap made while the world moves would land beside what the finger went for. The interface over it stands
    // still, and takes its taps as ever.
    HoldTaps(Progress_ < 1);
}

void SpeakerRoom::StandAt(float share) {
    Share_ = From_ = Wanted_ = share;
    Progress_ = 1;
    Updates_ = 0;
    Pose();
    HoldTaps(false);
}

bool SpeakerRoom::DialogueRunning() {
    const DialogueSystem* system = System();
    return system && system->IsRunning();
}

bool SpeakerRoom::Uncovered() {
    const auto* transition = Core::CoreManager::ScreenTransition();
    return !StateManagement::StateManager::IsChangingState() && !(transition && transition->IsTransitionActive());
}

void SpeakerRoom::HoldTaps(bool hold) {
    if (std::exchange(Holding_, hold) == hold) return;
    for (Engine::Camera* cam : Owner().GetComponentsInChildren<Engine::Camera>(Engine::Inactive::Include))
        cam->TakesPointer = !hold;
}

void SpeakerRoom::Pose() {
    if (!Authored_) return;
    Owner().SetLocalPosition(*Authored_ + Offset * Share_);
}

}  // namespace Studio::Dialogue
