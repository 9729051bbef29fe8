#include "dialogue/window_aside.h"

#include <algorithm>

#include "core/core_manager.h"
#include "dialogue/box_placing.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/speaker_room.h"
#include "engine/animation/curve.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/shorter_without.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Studio::Dialogue {

void WindowAside::Describe(Engine::Type<WindowAside>& type) {
    type.Field("Side", &WindowAside::Side);
    type.Field("Margin", &WindowAside::Margin);
    type.Field("Scale", &WindowAside::Scale);
    type.Field("LeastLetters", &WindowAside::LeastLetters);
    type.Field("RisingLetters", &WindowAside::RisingLetters);
    type.Field("Seconds", &WindowAside::Seconds);
    type.Field("Buttons", &WindowAside::Buttons);
}

bool WindowAside::MakingRoom() {
    return std::ranges::any_of(Engine::Scenes().FindComponents<WindowAside>(), [](WindowAside* aside) {
        return aside->IsActiveAndEnabled() &&
               (aside->Progress_ < 1 || aside->Goal().has_value() != aside->Wanted_.has_value());
    });
}

bool WindowAside::Home() const {
    return Share_ == 0 && Progress_ >= 1 && !Goal();
}

std::optional<WindowAside::Stance> WindowAside::Goal() const {
    if (std::optional<Stance> wanted = Wanted()) return wanted;
    if (!Wanted_) return std::nullopt;
    // Between two speakers, and under a finger that is down, it keeps where it stands: a window that went home
    // between lines would swing back and forth, and one that moved under a finger would take the tap elsewhere.
    auto* system = dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
    const DialogueBox* box = system ? system->Box() : nullptr;
    if (SpeakerRoom::SpeakerDue() || (box && box->KeepsASpeakersLine()) || Engine::Input().IsPointerDown())
        return Wanted_;
    return std::nullopt;
}

std::optional<WindowAside::Stance> WindowAside::Wanted() const {
    if (!Authored_) return std::nullopt;
    auto* system = dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
    const DialogueBox* box = system ? system->Box() : nullptr;
    // A speaker's line kept to be read after its step, as one whose tap opened this window, is still spoken over it.
    if (!SpeakerRoom::SpeakerDue() && !(box && box->KeepsASpeakersLine())) return std::nullopt;
    const std::optional<float> reach = box ? box->SpeakerPanelReach() : std::nullopt;
    if (!reach) return std::nullopt;
    const Engine::RectTransform& window = Engine::RectTransform::Of(Owner());
    const Engine::Rect rect = window.ScreenRect();
    const float drawn = window.Size().x * Owner().LocalScale().x;
    if (drawn <= 0 || rect.Size.x <= 0) return std::nullopt;
    // Pixels to the interface's unit, and the window as authored: its middle in its place, at its full size.
    const float unit = rect.Size.x / drawn;
    const auto* frame = Owner().GetComponent<Engine::Image>();
    const float bleed = (frame ? frame->Bleed : 0.0f) * unit;
    const Engine::Vec2 middle = rect.Center() - Stance_.Shift * Share_ * unit;
    const float half = window.Size().x * 0.5f * unit;
    const float top = middle.y + window.Size().y * 0.5f * unit;
    // A window that is short of its buttons' band while it counts is placed for as tall as it grows when they come.
    const auto* shorter = Owner().GetComponent<Engine::ShorterWithout>();
    const float foot = top - (shorter ? shorter->FullHeight() : window.Size().y) * unit - bleed;
    const float room = *reach + BoxPlacing::Gap;
    // A box that fits under the window stands there, and the window keeps its place.
    if (foot >= room) return std::nullopt;
    const Engine::Vec2 screen = Engine::Vec2(Engine::App().ScreenSize());
    // Where the screen has room over the window, it rises in the middle until the box fits under it: one that slid
    // aside stood off the middle for the whole of a speech and then jumped back.
    const float rise = room - foot;
    const float ceiling = screen.y - Margin * unit;
    if (top + bleed + rise <= ceiling) return Stance{{0, rise / unit}};
    const float smallest = AsideScale(LeastLetters);
    if (const float rising = AsideScale(RisingLetters); RisingLetters > 0 && rising < 1) {
        // Drawn smaller about its pivot, which stands `up` under its frame's top and `down` over its foot at its full
        // size, until the frame fits between the box and the top of the screen.
        const float pivot = window.Pivot().y;
        const float pivotY = rect.Min.y + pivot * rect.Size.y - Stance_.Shift.y * Share_ * unit;
        const float up = (1 - pivot) * window.Size().y * unit + bleed;
        const float down =
            ((shorter ? shorter->FullHeight() : window.Size().y) - (1 - pivot) * window.Size().y) * unit + bleed;
        const float scale = up + down > 0 ? (ceiling - room) / (up + down) : 0.0f;
        if (scale >= rising) return Stance{{0, (room + down * scale - pivotY) / unit}, std::min(scale, 1.0f)};
    }
    const float reached = (half + bleed) * smallest + Margin * unit;
    const float shift = Side >= 0 ? screen.x - reached - middle.x : reached - middle.x;
    if (Side >= 0 ? shift > 0 : shift < 0) return Stance{{shift / unit, 0}, smallest};
    return std::nullopt;
}

void WindowAside::OnEnable() {
    if (!Authored_) Authored_ = Engine::RectTransform::Of(Owner()).AnchoredPosition();
    Share_ = From_ = 0;
    Stance_ = {};
    Wanted_.reset();
    Progress_ = 1;
    Pose();
}

void WindowAside::OnDisable() {
    Share_ = From_ = 0;
    Stance_ = {};
    Wanted_.reset();
    Progress_ = 1;
    Pose();
    HoldTaps(false);
    ShowButtons(true);
}

void WindowAside::OnUpdate() {
    const std::optional<Stance> wanted = Goal();
    if (wanted.has_value() != Wanted_.has_value()) {
        From_ = Share_;
        Progress_ = 0;
    }
    Wanted_ = wanted;
    if (wanted) Stance_ = *wanted;
    const bool aside = Wanted_.has_value();
    if (Progress_ < 1) {
        Progress_ = Seconds > 0 ? std::min(1.0f, Progress_ + Engine::Time().DeltaTime() / Seconds) : 1.0f;
        const float to = aside ? 1.0f : 0.0f;
        Share_ = Progress_ < 1 ? From_ + (to - From_) * Engine::Curve::EaseInOut().Evaluate(Progress_) : to;
    }
    Pose();
    HoldTaps(Progress_ < 1);
    ShowButtons(Home());
}

void WindowAside::ShowButtons(bool shown) {
    if (Buttons && Buttons->ActiveSelf() != shown) Buttons->SetActive(shown);
}

void WindowAside::HoldTaps(bool hold) {
    if (Holding_ == hold) return;
    auto* group = Owner().GetComponent<Engine::CanvasGroup>();
    if (!group) {
        if (!hold) return;
        group = &Owner().AddComponent<Engine::CanvasGroup>();
    }
    Holding_ = hold;
    if (hold) BlockedBefore_ = group->BlocksRaycasts;
    group->BlocksRaycasts = hold ? false : BlockedBefore_;
}

float WindowAside::AsideScale(float least) const {
    if (least <= 0 || Scale >= 1) return Scale;
    const float current = Owner().LocalScale().x;
    if (current <= 0) return Scale;
    // The smallest words as they would be drawn at the window's full size; each is read as laid out, after any
    // shrinking to fit its box.
    float smallest = 0;
    for (const Engine::Text* text : Owner().GetComponentsInChildren<Engine::Text>()) {
        if (!text->IsActiveAndEnabled() || text->PlainText().empty()) continue;
        const Engine::RectTransform& rect = Engine::RectTransform::Of(text->Owner());
        if (rect.Size().y <= 0) continue;
        const float drawn = text->Layout().FontSize * rect.ScreenRect().Size.y / rect.Size().y / current;
        if (drawn > 0 && (smallest == 0 || drawn < smallest)) smallest = drawn;
    }
    if (smallest == 0) return Scale;
    return std::clamp(least / smallest, Scale, 1.0f);
}

void WindowAside::Pose() {
    if (!Authored_) return;
    Engine::RectTransform::Of(Owner()).SetAnchoredPosition(*Authored_ + Stance_.Shift * Share_);
    const float scale = 1 + (Stance_.Scale - 1) * Share_;
    Owner().SetLocalScale({scale, scale, 1});
}

}  // namespace Studio::Dialogue
