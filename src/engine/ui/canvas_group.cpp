/*
 * Combines nested canvas groups: the static queries walk up from an object when asked, while
 * Affect folds a single group into the widget state it is given.
 */
#include "engine/ui/canvas_group.h"

#include "engine/reflect/type.h"

namespace Engine {

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("Alpha", &CanvasGroup::Alpha);
    type.Field("Interactable", &CanvasGroup::Interactable);
    type.Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
}

bool CanvasGroup::AllowInteraction(const SceneObject& object) {
    // A disabled group locks nothing, and an object without groups is allowed, since all_of holds
    // for an empty list.
    return std::ranges::all_of(object.GetComponentsInParent<CanvasGroup>(),
                               [](const CanvasGroup* group) { return group->Interactable || !group->Enabled(); });
}

float CanvasGroup::Opacity(const SceneObject& object) {
    float opacity = 1.0f;
    for (const CanvasGroup* group : object.GetComponentsInParent<CanvasGroup>()) {
        if (group->Enabled()) opacity *= Clamp01(group->Alpha);
    }
    return opacity;
}

void CanvasGroup::Affect(WidgetState& state) const {
    state.Tint.a *= Clamp01(Alpha);
    state.BlocksRaycasts &= BlocksRaycasts;
}

}  // namespace Engine
