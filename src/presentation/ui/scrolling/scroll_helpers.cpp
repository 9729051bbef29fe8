/*
 * Adjusts scroll views around the position of their content. The drag locker runs after the
 * frame's updates and pulls the content back within a fixed overshoot. The anchored view gathers
 * the anchors below its content and updates them after a layout pass or a reset, while enabled
 * anchors also listen to its value changes. An anchor adds its own position to the content's,
 * clamps the height and moves its attached object there.
 */
#include "presentation/ui/scrolling/scroll_helpers.h"

#include "engine/reflect/type.h"

namespace Studio::Presentation {

using Engine::MovementType;
using Engine::Vec2;

void ScrollRectContentDragLocker::Describe(Engine::Type<ScrollRectContentDragLocker>& type) {
    type.Field("MaxEndDragAmount", &ScrollRectContentDragLocker::MaxEndDragAmount);
}

// The authored movement is remembered here because the late update overwrites the view's own
// setting and needs a value to return to.
void ScrollRectContentDragLocker::OnStart() {
    ScrollRect = Owner().GetComponent<Engine::ScrollRect>();
    if (ScrollRect) MovementType = ScrollRect->Movement;
}

void ScrollRectContentDragLocker::OnLateUpdate() {
    if (!ScrollRect || !ScrollRect->Content) return;
    Engine::ScrollRect& view = *ScrollRect;
    Engine::RectTransform& content = *view.Content;
    const Vec2 contentSize = content.Size(), viewSize = view.ViewportRect().Size();
    Vec2 position = content.AnchoredPosition();
    if (view.Horizontal) {
        // Evaluated again on every late update, so content that grows or shrinks past the
        // viewport's size switches between clamped and the authored movement.
        view.Movement = viewSize.x >= contentSize.x ? MovementType::Clamped : MovementType;
        if (view.Movement != MovementType::Clamped) {
            if (position.x >= MaxEndDragAmount) {
                position.x = MaxEndDragAmount;
            } else if (const float end = -(contentSize.x - viewSize.x + MaxEndDragAmount); position.x <= end) {
                position.x = end;
            }
        }
    }
    if (view.Vertical) {
        view.Movement = viewSize.y >= contentSize.y ? MovementType::Clamped : MovementType;
        if (view.Movement != MovementType::Clamped) {
            if (position.y <= -MaxEndDragAmount) {
                position.y = -MaxEndDragAmount;
            } else if (const float end = contentSize.y - viewSize.y + MaxEndDragAmount; position.y >= end) {
                position.y = end;
            }
        }
    }
    if (position != content.AnchoredPosition()) content.SetAnchoredPosition(position);
}

void AnchoredScrollRect::Describe(Engine::Type<AnchoredScrollRect>& type) {
    type.Extends<Engine::ScrollRect>();
}

// Clearing first keeps a repeated call from listing an anchor twice. Inactive anchors are
// included, so one that is switched on later is already known.
void AnchoredScrollRect::CollectAnchors() {
    Anchors.clear();
    if (!Content) return;
    for (auto* anchor : Content->Owner().GetComponentsInChildren<AnchoredScrollRectAnchor>(Engine::Inactive::Include)) {
        Anchors.emplace_back(anchor);
    }
}

void AnchoredScrollRect::OnStart() {
    if (Content) ContentLayoutGroup = Content->Owner().GetComponent<Engine::LayoutGroup>();
    CollectAnchors();
}

void AnchoredScrollRect::LayoutComplete() {
    ScrollRect::LayoutComplete();
    if (Content) Content->RebuildLayout();
    // Collection is tried again while the list is empty. Once it has entries, an anchor added to
    // the content later is not picked up here.
    if (Anchors.empty()) CollectAnchors();
    for (const auto& anchor : Anchors) {
        if (anchor) anchor->ForcePositionalUpdate();
    }
}

void AnchoredScrollRect::ResetScrollRect() {
    SetNormalizedPosition({1, 1});
    // Updated directly, because a disabled anchor is not subscribed to the view's value changes.
    for (const auto& anchor : Anchors) {
        if (anchor) anchor->ForcePositionalUpdate();
    }
}

void AnchoredScrollRect::CalculateContentBounds() {
    if (!Content) return;
    Content->RebuildLayout();
    // The larger value is taken per axis: content of 400 by 1200 against a viewport of 500 by 800
    // becomes 500 by 1200. The rebuild above has to come first, or the old content size would be
    // compared.
    const Vec2 size = glm::max(Content->SizeDelta(), ViewportRect().SizeDelta());
    Content->SetSizeDelta(size);
    // Content exactly as high as the viewport has nothing to scroll vertically, so it gets no
    // elastic pull.
    Movement = Content->Size().y == ViewportRect().Size().y ? MovementType::Clamped : MovementType::Elastic;
}

void AnchoredScrollRectAnchor::Describe(Engine::Type<AnchoredScrollRectAnchor>& type) {
    type.Field("ParentScrollRect", &AnchoredScrollRectAnchor::ParentScrollRect, Engine::Required);
    type.Field("AnchoredObjectTransform", &AnchoredScrollRectAnchor::AnchoredObjectTransform);
    type.Field("UpperConstrainedAnchoredPosition", &AnchoredScrollRectAnchor::UpperConstrainedAnchoredPosition);
    type.Field("LowerConstrainedAnchoredPosition", &AnchoredScrollRectAnchor::LowerConstrainedAnchoredPosition);
    type.Field("AnchoredObjectIgnoresLayout", &AnchoredScrollRectAnchor::AnchoredObjectIgnoresLayout);
}

// Adds two anchored positions; offsets of parents between the anchor and the content are not
// counted. An anchor at y -500 in content scrolled by 300 gives -200.
Engine::Vec3 AnchoredScrollRectAnchor::ViewportRelativePosition() const {
    Vec2 position = RectTransform ? RectTransform->AnchoredPosition() : Vec2(0);
    if (ParentScrollRect && ParentScrollRect->Content) position += ParentScrollRect->Content->AnchoredPosition();
    return {position, 0};
}

void AnchoredScrollRectAnchor::HandleScrollRectValueChanged(Vec2) {
    if (!AnchoredObjectTransform) return;
    // Must be set before the position is computed, which would otherwise count the anchor's own
    // place as 0.
    if (!RectTransform) RectTransform = &Engine::RectTransform::Of(Owner());
    const Engine::Vec3 position = ViewportRelativePosition();
    // With an upper height of -50 and no buffers, a position of -20 is held at -50, while -200
    // passes unchanged. The lower limit is applied second, so it wins if the buffers make the two
    // cross.
    float y = std::min(position.y, UpperConstrainedAnchoredPosition.y - GetTopBuffer());
    y = std::max(y, LowerConstrainedAnchoredPosition.y + GetBottomBuffer());
    AnchoredObjectTransform->SetAnchoredPosition({position.x, y});
    if (!AnchoredObjectIgnoresLayout) AnchoredObjectTransform->SetSizeDelta(RectTransform->SizeDelta());
}

// The attached object is shown and hidden together with the anchor. Enabling does not place it;
// that happens on the next value change or forced update.
void AnchoredScrollRectAnchor::OnEnable() {
    if (ParentScrollRect) {
        ParentScrollRect->ValueChanged.Subscribe(this, &AnchoredScrollRectAnchor::HandleScrollRectValueChanged);
    }
    if (AnchoredObjectTransform) AnchoredObjectTransform->Owner().SetActive(true);
}

void AnchoredScrollRectAnchor::OnDisable() {
    if (ParentScrollRect) {
        ParentScrollRect->ValueChanged.Unsubscribe(this, &AnchoredScrollRectAnchor::HandleScrollRectValueChanged);
    }
    if (AnchoredObjectTransform) AnchoredObjectTransform->Owner().SetActive(false);
}

}  // namespace Studio::Presentation
