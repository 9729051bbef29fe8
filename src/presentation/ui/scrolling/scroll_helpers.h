// What a scroll view needs beyond the engine's own: a lock that keeps content which fits from moving, and a view
// whose anchors keep a header or marker following a point of the content.
#pragma once

#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/layout/layout_group.h"

namespace Studio::Presentation {

/// Beside a scroll view: content that fits is not dragged at all, and content that does not is pulled past either
/// end by at most `MaxEndDragAmount`.
class ScrollRectContentDragLocker : public Engine::Component {
public:
    static void Describe(Engine::Type<ScrollRectContentDragLocker>& type);

    /// Canvas units.
    float MaxEndDragAmount = 25;
    Engine::Ref<Engine::ScrollRect> ScrollRect;
    /// As authored, captured at start.
    Engine::MovementType MovementType = Engine::MovementType::Elastic;

private:
    void OnStart() override;
    void OnLateUpdate() override;
};

class AnchoredScrollRectAnchor;

/// A scroll view whose content is at least as large as its viewport, and whose anchors follow the content.
class AnchoredScrollRect : public Engine::ScrollRect {
public:
    static void Describe(Engine::Type<AnchoredScrollRect>& type);

    /// Back to the top left, with every anchor brought up to date.
    void ResetScrollRect();
    void CalculateContentBounds();

    Engine::Ref<Engine::LayoutGroup> ContentLayoutGroup;
    std::vector<Engine::Ref<AnchoredScrollRectAnchor>> Anchors;

protected:
    void OnStart() override;
    void LayoutComplete() override;

private:
    void CollectAnchors();
};

/// Inside the content: keeps its attached object at its own place, clamped between two heights of the viewport.
class AnchoredScrollRectAnchor : public Engine::Component {
public:
    static void Describe(Engine::Type<AnchoredScrollRectAnchor>& type);

    void ForcePositionalUpdate() { HandleScrollRectValueChanged({}); }
    Engine::Vec3 ViewportRelativePosition() const;
    void HandleScrollRectValueChanged(Engine::Vec2 position);

    /// Extension points that shrink the allowed band.
    virtual float GetTopBuffer() const { return 0; }
    virtual float GetBottomBuffer() const { return 0; }

    Engine::Ref<AnchoredScrollRect> ParentScrollRect;
    Engine::Ref<Engine::RectTransform> AnchoredObjectTransform;
    /// Only y is used: the highest and the lowest viewport-relative height of the attached object.
    Engine::Vec3 UpperConstrainedAnchoredPosition{0};
    Engine::Vec3 LowerConstrainedAnchoredPosition{0};
    bool AnchoredObjectIgnoresLayout = false;
    Engine::Ref<Engine::RectTransform> RectTransform;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Studio::Presentation
