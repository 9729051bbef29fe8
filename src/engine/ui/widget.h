// The base of the interface's components, and what each inherits from those above it.
#pragma once

#include "engine/ui/rect_transform.h"

namespace Engine {

class Painter;

/// What an interface object inherits from those above it when it is drawn or picked.
struct WidgetState {
    Color Tint{1.0f};
    float Saturation = 1.0f;
    bool BlocksRaycasts = true;
    /// Applied to screen positions in drawing only, so that a pressed button shrinks and its target does not.
    float Zoom = 1.0f;
    Vec2 Shift;

    struct Clipping {
        bool operator==(const Clipping&) const = default;

        Rect Area{Vec2(-1e5f), Vec2(2e5f)};
        float Radius = 0;
        Vec2 Softness;
    };
    /// In screen pixels.
    Clipping Clip;
};

/// The base of the components that make up an interface. The tree is walked afresh for each picture and each pick, so
/// plain fields such as a colour can be assigned at any time.
class Widget : public Component {
public:
    /// The object's rectangle, which is added when it has none.
    RectTransform& Transform() const;

    /// Changes how this object and all below it are drawn and picked.
    virtual void Affect(WidgetState& /*state*/) const {}
    virtual void Paint(Painter& /*painter*/) const {}
    /// Whether the pointer stops at this rectangle.
    virtual bool BlocksPointer() const { return false; }

    /// The length that its content asks for. Widths are settled before heights are asked for.
    virtual std::optional<float> PreferredLength(int /*axis*/) const { return std::nullopt; }
    virtual void ArrangeChildren(int /*axis*/) {}

protected:
    void OnWake() override { Transform(); }

    /// A widget that measures or arranges calls this when it is enabled and disabled.
    void TakePartInLayout(bool takesPart);
    /// Its preferred length has changed.
    void RequestLayout() const;

private:
    mutable Ref<RectTransform> Transform_;
};

/// A widget that is seen.
class Graphic : public Widget {
public:
    static void Describe(Type<Graphic>& type);

    bool BlocksPointer() const override { return RaycastTarget; }

    Engine::Color Color{1.0f};
    /// Multiplies the colour towards the bottom edge.
    Engine::Color Gradient{1.0f};
    bool RaycastTarget = true;
};

}  // namespace Engine
