// Views that the player drags and scrolls.
#pragma once

#include "engine/input/pointer.h"
#include "engine/ui/widget.h"

namespace Engine {

ENGINE_ENUM(MovementType, Unrestricted, Elastic, Clamped);

/// A view that moves its content under the pointer or the wheel, and lets it coast. It runs on real time.
class ScrollRect : public Widget, public IDragHandler, public IWheelHandler {
public:
    static void Describe(Type<ScrollRect>& type);

    RectTransform& ViewportRect() const { return Viewport ? *Viewport : Transform(); }

    /// (0, 0) shows the bottom left of the content and (1, 1) its top right.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float position) { SetNormalized(0, position); }
    void SetVerticalNormalizedPosition(float position) { SetNormalized(1, position); }
    void ScrollToTop() { SetNormalized(1, 1.0f); }

    void StopMovement() { Velocity = Glide_ = {}; }

    /// Has `ValueChanged` raised in the next frame even if nothing moves, for a listener that has yet to catch up.
    void NotifyAgain() { NotifyAgain_ = true; }

    bool BlocksPointer() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { Dragging_ = false; }
    void OnWheel(const PointerEvent& event) override;

    Ref<RectTransform> Content;
    /// The content's parent; by default the view's own rectangle.
    Ref<RectTransform> Viewport;
    /// Shows the vertical position inside its parent, which is hidden while all the content fits.
    Ref<RectTransform> Thumb;
    bool Horizontal = false;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    bool Inertia = true;
    /// The share of the speed that is left after a second.
    float DecelerationRate = 0.135f;
    /// Canvas units per notch.
    float WheelStep = 140;

    /// Canvas units per second.
    Vec2 Velocity;
    /// With the normalised position, once in each frame in which the content has moved or a size has changed.
    Event<Vec2> ValueChanged;

protected:
    void OnDisable() override;
    /// The size of the content or of the viewport has changed.
    virtual void LayoutComplete() {}

private:
    void OnLateUpdate() override;

    bool Scrolls(int axis) const { return axis == 0 ? Horizontal : Vertical; }
    Rect ContentBounds() const;
    Vec2 Overshoot(Vec2 move = {}) const;
    void MoveContent(Vec2 move);
    void SetNormalized(int axis, float position);
    void Coast(float seconds);
    void ShowThumb();

    bool Dragging_ = false;
    bool NotifyAgain_ = false;
    Vec2 DragOrigin_, ContentOrigin_;
    /// What the wheel has asked for and the content has yet to travel.
    Vec2 Glide_;
    Vec2 LastPosition_, LastContentSize_, LastViewSize_;
};

}  // namespace Engine
