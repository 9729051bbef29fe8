/*
 * Moves the content under a viewport by drag, wheel and inertia. Drag events place the content
 * directly, while the wheel only adds to Glide_, which Coast spends over the following frames
 * together with Velocity and the spring back from an end. Overshoot is the shared measure of how
 * far a move would pass the ends. OnLateUpdate closes each frame: it settles layouts, coasts or
 * samples the drag's speed, then updates the thumb and raises ValueChanged if anything moved or
 * was resized.
 */
#include "engine/ui/controls/scroll_rect.h"

#include "engine/reflect/type.h"

namespace Engine {
namespace {

/// Per second, of the distance that is left.
constexpr float SpringRate = 14.0f;
constexpr float GlideRate = 18.0f;
// In units per second; slower coasting stops dead instead of creeping on.
constexpr float SlowestSpeed = 4.0f;
constexpr float ShortestThumb = 0.08f;

/// How far the content follows a pull past its end: ever less, and never a whole view.
float Rubber(float pull, float viewLength) {
    // With a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35. The guard keeps an
    // empty view from dividing by zero.
    return viewLength <= 0 ? 0 : std::copysign((1 - 1 / (std::abs(pull) * 0.55f / viewLength + 1)) * viewLength, pull);
}

// The step to take now. The exponential makes two half frames cover the same ground as one whole
// frame, and the last quarter unit is taken at once so that the motion ends.
float Approach(float distance, float rate, float seconds) {
    return std::abs(distance) < 0.25f ? distance : distance * (1 - std::exp(-rate * seconds));
}

}  // namespace

void ScrollRect::Describe(Type<ScrollRect>& type) {
    type.Field("Content", &ScrollRect::Content, Required);
    type.Field("Viewport", &ScrollRect::Viewport);
    type.Field("Thumb", &ScrollRect::Thumb);
    type.Field("Horizontal", &ScrollRect::Horizontal);
    type.Field("Vertical", &ScrollRect::Vertical);
    type.Field("Movement", &ScrollRect::Movement);
    type.Field("Inertia", &ScrollRect::Inertia);
    type.Field("DecelerationRate", &ScrollRect::DecelerationRate);
    type.Field("WheelStep", &ScrollRect::WheelStep);
    type.Action("ScrollToTop", &ScrollRect::ScrollToTop);
}

/// In the viewport's space. Content smaller than the view counts as filling it, around its own pivot.
Rect ScrollRect::ContentBounds() const {
    const Vec2 size = glm::max(Content->Size() * Vec2(Content->Owner().LocalScale()), ViewportRect().Size());
    return {Vec2(Content->Owner().LocalPosition()) - size * Content->Pivot(), size};
}

/// How far past its ends the content would be after `move`.
Vec2 ScrollRect::Overshoot(Vec2 move) const {
    if (Movement == MovementType::Unrestricted) return {};
    const Rect view = ViewportRect().LocalRect(), content = ContentBounds();
    // Positive for a gap at the low end, negative for one at the high end. A view from 0 to 100
    // over content from -150 to 50 gives -50, and subtracting that closes the gap. Content never
    // counts as smaller than the view, so the two terms do not compete.
    const Vec2 past = glm::max(content.Min + move - view.Min, 0.0f) + glm::min(content.Max() + move - view.Max(), 0.0f);
    return past * Vec2(Horizontal, Vertical) * Vec2(glm::greaterThan(glm::abs(past), Vec2(0.01f)));
}

void ScrollRect::MoveContent(Vec2 move) {
    if (move != Vec2()) Content->SetAnchoredPosition(Content->AnchoredPosition() + move);
}

Vec2 ScrollRect::NormalizedPosition() const {
    if (!Content) return {};
    const Rect view = ViewportRect().LocalRect(), content = ContentBounds();
    const Vec2 range = content.Size - view.Size;
    // An axis with nothing to scroll reports the left or the top, which also avoids dividing by a
    // range near zero.
    return {range.x > 0.01f ? (view.Min.x - content.Min.x) / range.x : 0.0f,
            range.y > 0.01f ? (view.Min.y - content.Min.y) / range.y : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    for (const int axis : {0, 1}) SetNormalized(axis, position[axis]);
}

void ScrollRect::SetNormalized(int axis, float position) {
    if (!Content || !Scrolls(axis)) return;
    // The content's size must be current, or the position would be worked out against an outdated
    // range.
    RectTransform::FlushLayouts();
    const Rect view = ViewportRect().LocalRect(), content = ContentBounds();
    Vec2 move;
    // The inverse of NormalizedPosition. For a view from 0 to 100 and content 300 long starting at
    // -50, position 1 moves it by 0 - 200 + 50 = -150, so that its far end meets the view's.
    move[axis] = view.Min[axis] - position * (content.Size[axis] - view.Size[axis]) - content.Min[axis];
    MoveContent(move);
    Velocity[axis] = Glide_[axis] = 0;
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!Content) return;
    StopMovement();
    Dragging_ = true;
    // Taken from where the press began, so the distance covered before the drag was recognised
    // counts too.
    DragOrigin_ = ViewportRect().Owner().InverseTransformPoint({event.PressPosition, 0});
    ContentOrigin_ = Content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!Dragging_ || !Content) return;
    const Vec2 pull = Vec2(ViewportRect().Owner().InverseTransformPoint({event.Position, 0})) - DragOrigin_;
    // Worked out from the start of the drag and not from the last event, so the rubber band does
    // not build up on itself.
    Vec2 move = (ContentOrigin_ + pull - Content->AnchoredPosition()) * Vec2(Horizontal, Vertical);
    const Vec2 past = Overshoot(move);
    move -= past;
    if (Movement == MovementType::Elastic) {
        for (const int axis : {0, 1}) move[axis] += Rubber(past[axis], ViewportRect().Size()[axis]);
    }
    MoveContent(move);
}

void ScrollRect::OnWheel(const PointerEvent& event) {
    if (!Content) return;
    Velocity = {};
    Glide_ +=
        (Vertical ? Vec2(Horizontal ? -event.Delta.x : 0, -event.Delta.y) : Vec2(event.Delta.y - event.Delta.x, 0)) *
        WheelStep;
    // Trims the pending glide to what reaches the end, so extra wheel turns there are not stored
    // up.
    Glide_ -= Overshoot(Glide_);
}

void ScrollRect::OnDisable() {
    Dragging_ = false;
    StopMovement();
}

void ScrollRect::Coast(float seconds) {
    const Vec2 past = Overshoot();
    Vec2 move;
    for (const int axis : {0, 1}) {
        const float glide = Approach(Glide_[axis], GlideRate, seconds);
        Glide_[axis] -= glide;
        // DecelerationRate is the share of speed left after one second: at 0.1, a tenth remains,
        // whatever the frame rate. Past an end the speed dies much faster, so the spring can win.
        Velocity[axis] *= past[axis] != 0 ? std::exp(-2 * SpringRate * seconds) : std::pow(DecelerationRate, seconds);
        if (!Inertia || !Scrolls(axis) || std::abs(Velocity[axis]) < SlowestSpeed) Velocity[axis] = 0;
        move[axis] = glide + Velocity[axis] * seconds - Approach(past[axis], SpringRate, seconds);
    }
    if (Movement == MovementType::Clamped) move -= Overshoot(move);
    MoveContent(move);
}

void ScrollRect::OnLateUpdate() {
    if (!Content) return;
    RectTransform::FlushLayouts();
    const bool resized = Content->Size() != LastContentSize_ || ViewportRect().Size() != LastViewSize_;
    if (resized) LayoutComplete();

    const float seconds = Time().UnscaledDeltaTime();
    if (!Dragging_) {
        Coast(seconds);
    } else if (seconds > 0) {
        // Smooths the drag's speed for the coasting after release; at 60 frames a second each
        // frame contributes a third. A frame of zero length is skipped, as it would divide by
        // zero.
        Velocity = Lerp(Velocity, (Content->AnchoredPosition() - LastPosition_) / seconds, seconds * 20);
    }

    const bool moved = std::exchange(LastPosition_, Content->AnchoredPosition()) != Content->AnchoredPosition();
    LastContentSize_ = Content->Size();
    LastViewSize_ = ViewportRect().Size();
    // The exchange comes first so that the flag is used up even in a frame that notifies anyway.
    if (!std::exchange(NotifyAgain_, false) && !moved && !resized) return;
    ShowThumb();
    ValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::ShowThumb() {
    if (!Thumb) return;
    const float shown = ViewportRect().Size().y / std::max(ContentBounds().Size.y, 1.0f);
    const float length = std::max(shown, ShortestThumb);
    // Clamped so that the thumb stays on its track while the content is pulled past an end. A view
    // of 100 over content of 400 gives a length of 0.25, and at the top the thumb spans 0.75 to 1.
    const float low = Clamp01(VerticalNormalizedPosition()) * (1 - length);
    Thumb->Owner().Parent()->SetActive(shown < 0.999f);
    Thumb->SetAnchorMin({0, low});
    Thumb->SetAnchorMax({1, low + length});
}

}  // namespace Engine
