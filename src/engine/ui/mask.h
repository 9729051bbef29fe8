// Clipping a subtree of the interface to a rectangle.
#pragma once

#include "engine/ui/widget.h"

namespace Engine {

/// Clips its object and all below it to its rectangle, for the eye and for the pointer.
class Mask final : public Widget {
public:
    static void Describe(Type<Mask>& type);

    void Affect(WidgetState& state) const override;

    /// Rounds the corners; half the side, or more, makes a circle.
    float Radius = 0;
    /// How far inward the edges fade, on each axis.
    Vec2 Softness;
};

}  // namespace Engine
