/*
 * Shows, places and hides the tooltip bubble. AsyncShow resets it, fills in text and icon, fits
 * the width, and only then measures it to choose a place above or below the target. The animations
 * report their end through the two Handle methods, whose flags the show and close tasks poll once
 * a frame. The screen bounds start as zeros, so SetScreenBounds has to come before the first show.
 * Positions are in screen units; authored lengths are in canvas units and are multiplied by
 * CanvasScale.
 */
#include "presentation/tooltips/tool_tip.h"

#include "core/core_manager.h"
#include "engine/animation/animator.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/tooltips/tool_tip_components.h"

namespace Studio::Presentation {

namespace {

// When this holds, showing and closing do not wait for an animation's end event.
bool Paused() {
    return Engine::Time().Scale <= 0;
}

}  // namespace

void ToolTip::KeyToSprite::Describe(Engine::Type<KeyToSprite>& type) {
    type.Field("Key", &KeyToSprite::Key, Engine::Required);
    type.Field("Sprite", &KeyToSprite::Sprite, Engine::Required);
}

void ToolTip::Describe(Engine::Type<ToolTip>& type) {
    type.Field("OriginPointer", &ToolTip::OriginPointer, Engine::Required);
    type.Field("ContentRoot", &ToolTip::ContentRoot, Engine::Required);
    type.Field("LayoutMaxWidth", &ToolTip::LayoutMaxWidth);
    type.Field("VerticalPaddingFromTarget", &ToolTip::VerticalPaddingFromTarget);
    type.Field("ToolTipLayout", &ToolTip::ToolTipLayout, Engine::Required);
    type.Field("Message", &ToolTip::Message, Engine::Required);
    type.Field("AnimController", &ToolTip::AnimController, Engine::Required);
    type.Field("Image", &ToolTip::Image);
    type.Field("Sprites", &ToolTip::Sprites);
    type.Action("HandleShowFinished", &ToolTip::HandleShowFinished);
    type.Action("HandleCloseFinished", &ToolTip::HandleCloseFinished);
}

float ToolTip::FrameBleed() const {
    const auto* frame = ContentRoot ? ContentRoot->Owner().GetComponent<Engine::Image>() : nullptr;
    return frame ? frame->Bleed : 0.0f;
}

// Without a canvas, one canvas unit counts as one screen unit.
float ToolTip::CanvasScale() const {
    return DisplayCanvas ? DisplayCanvas->ScaleFactor() : 1.0f;
}

// AsyncShow measures from the bubble's centre, while an earlier show may have left the pivot on an
// edge; the reset puts it back in the middle.
void ToolTip::ForceReset() {
    ContentRoot->SetPivot({0.5f, 0.5f});
    AnimController->Play("Init");
}

void ToolTip::HandleCloseFinished() {
    CloseFinished = true;
    ForceReset();
}

// Corners 0 and 2 are opposite each other, lower left and upper right, so their mean is the middle
// of the target.
void ToolTip::SetContentScreenPosition(const Corners& targetCorners) {
    const Engine::Vec3 middle = (targetCorners[0] + targetCorners[2]) * 0.5f;
    ContentRoot->Owner().SetPosition({middle.x, middle.y, targetCorners[0].z});
}

// With the default cap of 800, a natural width of 950 becomes 800. When the cap is ignored, the
// screen is the limit: 1600 wide at scale 1.6 allows 1000 units, and 950 stays.
void ToolTip::FitWidth(bool ignoreMaxWidth) {
    const float natural = ToolTipLayout->PreferredLength(0).value_or(0);
    const float cap =
        ignoreMaxWidth ? (ScreenBoundCorners[2].x - ScreenBoundCorners[0].x) / CanvasScale() : LayoutMaxWidth;
    ContentRoot->SetSize(0, std::min(natural, cap));
    // Rebuilt at once, because AsyncShow reads the corners straight afterwards to get the height.
    ContentRoot->RebuildLayout();
}

bool ToolTip::HidesSomething(Engine::Rect area, bool keptOnly) const {
    const auto overlaps = [&](const Engine::Rect& other) {
        // The comparisons are strict, so areas that merely share an edge do not overlap.
        return other.Min.x < area.Max().x && area.Min.x < other.Max().x && other.Min.y < area.Max().y &&
               area.Min.y < other.Max().y;
    };
    for (const Engine::Control* control : Engine::Scenes().FindComponents<Engine::Control>()) {
        if (keptOnly) break;
        // Controls inside a tooltip are passed over, or the bubble would count as hiding its own.
        if (!control->Enabled() || control->Owner().GetComponentInParent<ToolTip>()) continue;
        if (overlaps(control->Transform().ScreenRect())) return true;
    }
    for (const KeptClearOfToolTips* kept : Engine::Scenes().FindComponents<KeptClearOfToolTips>()) {
        auto* rect = kept->Owner().GetComponent<Engine::RectTransform>();
        if (kept->Enabled() && rect && overlaps(rect->ScreenRect())) return true;
    }
    return false;
}

Engine::Task<> ToolTip::AsyncShow(Engine::CancellationToken cancelToken, std::string message,
                                  Corners targetScreenCorners, Engine::Color color, bool ignoreMaxWidth,
                                  std::optional<std::string> spriteKey) {
    // Cleared before the animation starts; a flag left from the last bubble would end the wait
    // below at once.
    ShowFinished = false;
    ForceReset();
    Message->SetText(std::move(message));
    Message->Color = color;
    if (Image) {
        Image->Sprite = nullptr;
        const auto entry = spriteKey ? std::ranges::find(Sprites, *spriteKey, &KeyToSprite::Key) : Sprites.end();
        if (entry != Sprites.end()) Image->Sprite = entry->Sprite;
        // No key and an unknown key both end here with no picture, which switches the icon off.
        // This comes before the width is fitted, as the icon is part of the preferred width.
        Image->Owner().SetActive(Image->Sprite != nullptr);
    }
    FitWidth(ignoreMaxWidth);
    SetContentScreenPosition(targetScreenCorners);

    // Kept inside the safe area: first sideways, then above the target or, without room there, below it. What is
    // kept inside is the bubble as drawn, whose frame reaches beyond its rect by the panel's bleed.
    auto corners = ContentRoot->WorldCorners();
    const float bleed = FrameBleed() * CanvasScale();
    // Only the sides are widened here; the vertical checks add the bleed themselves. With a bleed
    // of 20, sides at 100 and 500 become 80 and 520.
    for (Engine::Vec3& corner : corners) corner.x += corner.x < ContentRoot->Owner().Position().x ? -bleed : bleed;
    Engine::Vec3 position = ContentRoot->Owner().Position();
    // A left side at 80 against a bound of 100 moves the bubble 20 to the right. If both sides
    // stick out, the left one is brought to its bound.
    if (corners[0].x < ScreenBoundCorners[0].x) {
        position.x += ScreenBoundCorners[0].x - corners[0].x;
    } else if (corners[2].x > ScreenBoundCorners[2].x) {
        position.x -= corners[2].x - ScreenBoundCorners[2].x;
    }
    const float half = (corners[2].y - corners[0].y) / 2;
    const float gap = VerticalPaddingFromTarget * CanvasScale();
    float y = targetScreenCorners[2].y + half + gap;
    // For a target top of 500, half height 50 and gap 60, the centre is at 610 and the top at 660.
    // A bleed of 10 makes that 670, so a bound of 670 or less sends the bubble below.
    Below = y + half + bleed >= ScreenBoundCorners[2].y;
    // A bubble over the screen's own buttons and counters, or over a portrait beside its badges, hides what the player
    // came for; below, if that is clear.
    const float left = corners[0].x + position.x - ContentRoot->Owner().Position().x;
    const float width = corners[2].x - corners[0].x;
    const float lowY = targetScreenCorners[0].y - half - gap;
    // What is kept clear, as a hero's name over the badge that the bubble explains, weighs more than a button: below
    // it goes when that alone is hidden above and not below, though a button is hidden there.
    const Engine::Rect above{{left, y - half}, {width, 2 * half}}, under{{left, lowY - half}, {width, 2 * half}};
    if (!Below && lowY - half - bleed >= ScreenBoundCorners[0].y &&
        ((HidesSomething(above) && !HidesSomething(under)) ||
         (HidesSomething(above, true) && !HidesSomething(under, true))))
        Below = true;
    if (Below) y = lowY;
    ContentRoot->Owner().SetPosition({position.x, y, position.z});

    const float pointerX = (targetScreenCorners[0].x + targetScreenCorners[2].x) / 2;
    // The pointer keeps to the target's middle even when the bubble was moved sideways, and sits
    // on the edge that faces the target.
    OriginPointer->Owner().SetPosition({pointerX, Below ? y + half : y - half, 0});
    OriginPointer->Owner().SetLocalRotation(Below ? Engine::Quat(Engine::Vec3(glm::radians(180.0f), 0, 0))
                                                  : Engine::Quat(1, 0, 0, 0));
    if (auto* audio = Core::CoreManager::AudioManager()) audio->PlayOneShot(SoundEvent::SfxTooltip);

    if (Paused()) {
        AnimController->Play("ShowInstant");
        ShowFinished = true;
        co_return;
    }
    // The bubble grows from the edge next to its target.
    ContentRoot->SetPivot({0.5f, Below ? 1.0f : 0.0f});
    // With the pivot on an edge, the position has to move by half the height for the bubble to
    // stay put: centre 610 and half 50 give 560 when above.
    ContentRoot->Owner().SetPosition({position.x, Below ? y + half : y - half, position.z});
    co_await Engine::NextUpdate();
    AnimController->Play("Show");
    while (!ShowFinished) {
        co_await Engine::NextUpdate();
        if (cancelToken.IsCancellationRequested()) {
            // Cancelling ends the wait but leaves the bubble as it is; resetting it is up to the
            // next show or close.
            ShowFinished = true;
            co_return;
        }
    }
}

Engine::Task<> ToolTip::AsyncClose(Engine::CancellationToken cancelToken) {
    if (Paused()) {
        ForceReset();
        co_await Engine::DelayFrames(10);
        co_return;
    }
    // Cleared before "Hide" plays, so that only an end event arriving from now on finishes the
    // loop.
    CloseFinished = false;
    AnimController->Play("Hide");
    while (!CloseFinished) {
        co_await Engine::NextUpdate();
        // A force close took over: the bubble is now another tooltip's, so it is left alone.
        if (cancelToken.IsCancellationRequested()) co_return;
    }
}

}  // namespace Studio::Presentation
