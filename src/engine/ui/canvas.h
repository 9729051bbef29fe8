// Canvases: the roots of the interface, drawn over the 3D picture.
#pragma once

#include "engine/ui/widget.h"

namespace Engine {

/// The topmost canvas of a tree covers the screen. Without a `CanvasScaler` it is at least 1920 by 1080 units.
/// Disabling a canvas hides all below it, and makes it untouchable, without deactivating anything.
class Canvas final : public Widget {
public:
    static void Describe(Type<Canvas>& type);

    /// The enabled canvases, oldest first.
    static const std::vector<Ref<Canvas>>& All();

    bool IsRoot() const;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);

    /// Follows the screen's size.
    void FitToScreen();

    /// Higher is in front; among equals, the one enabled later.
    int SortOrder = 0;
    /// Whether a canvas inside another is sorted by its own order, and not by its place in the tree.
    bool OverrideSorting = false;

private:
    void OnWake() override { FitToScreen(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { FitToScreen(); }

    std::optional<float> ScaleFactor_;
};

ENGINE_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);

/// Scales the canvas of its object with the screen.
class CanvasScaler : public Component {
public:
    static void Describe(Type<CanvasScaler>& type);

    Vec2 ReferenceResolution{1920, 1080};
    ScreenMatchMode MatchMode = ScreenMatchMode::Expand;
    /// 0 matches the width and 1 the height.
    float MatchWeight = 0;

protected:
    void OnWake() override { HandleScaleWithScreenSize(); }
    virtual void HandleScaleWithScreenSize();
    float FactorFor(Vec2 pixels) const;

private:
    void OnUpdate() override { HandleScaleWithScreenSize(); }
};

}  // namespace Engine
