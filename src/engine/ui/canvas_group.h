// Fading and locking a whole subtree of the interface at once.
#pragma once

#include "engine/ui/widget.h"

namespace Engine {

/// Fades, locks or lets the pointer through a whole subtree. Nested groups combine. A group that has faded out still
/// blocks the pointer unless told otherwise.
class CanvasGroup final : public Widget {
public:
    static void Describe(Type<CanvasGroup>& type);

    /// Whether every group on and above `object` is interactable.
    static bool AllowInteraction(const SceneObject& object);
    /// How opaque the groups on and above `object` draw it, from 0 (faded out) to 1.
    static float Opacity(const SceneObject& object);

    void Affect(WidgetState& state) const override;

    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

}  // namespace Engine
