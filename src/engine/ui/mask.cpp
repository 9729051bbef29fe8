/*
 * Narrows the clip area handed to it to where that area and its own rectangle overlap, so nested
 * masks can only shrink what shows.
 */
#include "engine/ui/mask.h"

#include "engine/reflect/type.h"

namespace Engine {

void Mask::Describe(Type<Mask>& type) {
    type.Field("Radius", &Mask::Radius);
    type.Field("Softness", &Mask::Softness);
}

void Mask::Affect(WidgetState& state) const {
    const Rect own = Transform().ScreenRect();
    const Vec2 low = glm::max(own.Min * state.Zoom + state.Shift, state.Clip.Area.Min);
    const Vec2 high = glm::min(own.Max() * state.Zoom + state.Shift, state.Clip.Area.Max());
    const float scale = std::abs(Owner().WorldScale().x);
    // Where the two do not meet, high lies below low, and the size becomes 0 rather than negative.
    state.Clip = {{low, glm::max(high - low, 0.0f)},
                  std::min(Radius * scale, std::min(own.Size.x, own.Size.y) / 2),
                  Softness * scale};
}

}  // namespace Engine
