/*
 * Holds independent components that act on their own scene object or on listed ones when the
 * engine wakes, enables or disables them. The pose component blends between authored stops by
 * screen ratio, the disabler saves and restores active states, and the hider keeps a group
 * transparent until the next update. They share no state, and a single integer asset completes the
 * set.
 */
#include "presentation/ui/layout/display_components.h"

#include "core/core_utilities.h"
#include "engine/reflect/type.h"

namespace Studio::Core::Utility {

void AspectRatioDependentTransform::AspectRatioStop::Describe(Engine::Type<AspectRatioStop>& type) {
    type.Field("AspectRatio", &AspectRatioStop::AspectRatio);
    type.Field("LocalPosition", &AspectRatioStop::LocalPosition);
    type.Field("LocalRotation", &AspectRatioStop::LocalRotation);
    type.Field("LocalScale", &AspectRatioStop::LocalScale);
}

void AspectRatioDependentTransform::Describe(Engine::Type<AspectRatioDependentTransform>& type) {
    type.Field("Stops", &AspectRatioDependentTransform::Stops);
}

// Finds the pair of neighbouring stops around the ratio and blends their poses. A ratio below the
// first stop or above the last matches no pair, so the pose stays as it is.
void AspectRatioDependentTransform::UpdateTransform() {
    if (Stops.empty()) return;
    const float ratio = CoreUtilities::GetAspectRatio();
    const auto apply = [this](const AspectRatioStop& stop) {
        Owner().SetLocalPose(stop.LocalPosition, stop.LocalRotation, stop.LocalScale);
    };
    if (Stops.size() == 1) {
        if (ratio == Stops[0].AspectRatio) apply(Stops[0]);
        return;
    }
    for (size_t index = 0; index + 1 < Stops.size(); ++index) {
        const AspectRatioStop &a = Stops[index], &b = Stops[index + 1];
        // The strict upper bound also means that two stops with the same ratio never match, so the
        // division below cannot be by zero. Between stops at 1.5 and 2.0, a ratio of 1.75 gives t
        // = 0.5.
        if (a.AspectRatio <= ratio && ratio < b.AspectRatio) {
            const float t = (ratio - a.AspectRatio) / (b.AspectRatio - a.AspectRatio);
            Owner().SetLocalPose(glm::mix(a.LocalPosition, b.LocalPosition, t),
                                 glm::slerp(a.LocalRotation, b.LocalRotation, t),
                                 glm::mix(a.LocalScale, b.LocalScale, t));
            return;
        }
        // Needed for the last stop, which the half-open test above excludes and which starts no
        // pair of its own.
        if (ratio == b.AspectRatio) {
            apply(b);
            return;
        }
    }
}

}  // namespace Studio::Core::Utility

namespace Studio::Presentation {

void ObjectDisabler::Describe(Engine::Type<ObjectDisabler>& type) {
    type.Field("ObjectsToDisable", &ObjectDisabler::ObjectsToDisable);
}

void ObjectDisabler::OnEnable() {
    ObjectsWereEnabled.clear();
    // All states are recorded before any object is switched off. In a single loop, an object
    // listed twice would be recorded as off the second time and stay off after OnDisable. An empty
    // entry records false, which keeps the two lists aligned by index.
    for (const auto& object : ObjectsToDisable) ObjectsWereEnabled.push_back(object && object->ActiveSelf());
    for (const auto& object : ObjectsToDisable) {
        if (object) object->SetActive(false);
    }
}

void ObjectDisabler::OnDisable() {
    // Bounded by both lists, since ObjectsToDisable is public and may have changed size since
    // OnEnable.
    for (size_t index = 0; index < ObjectsToDisable.size() && index < ObjectsWereEnabled.size(); ++index) {
        if (ObjectsToDisable[index]) ObjectsToDisable[index]->SetActive(ObjectsWereEnabled[index]);
    }
}

void LayoutRebuildHider::Describe(Engine::Type<LayoutRebuildHider>& type) {
    type.Field("CanvasGroup", &LayoutRebuildHider::CanvasGroup, Engine::Required);
}

void LayoutRebuildHider::OnEnable() {
    if (CanvasGroup) CanvasGroup->Alpha = 0;
    // The task is deliberately not awaited: OnEnable returns while the group is still transparent.
    static_cast<void>(ShowAsync());
}

Engine::Task<> LayoutRebuildHider::ShowAsync() {
    co_await Engine::NextUpdate();
    // The reference is tested again because the group may have gone during the wait.
    if (CanvasGroup) CanvasGroup->Alpha = 1;
}

void ScriptableVariable_Int::Describe(Engine::Type<ScriptableVariable_Int>& type) {
    type.Field("Value", &ScriptableVariable_Int::Value);
}

}  // namespace Studio::Presentation
