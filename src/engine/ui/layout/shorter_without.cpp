/*
 * Keeps a rectangle at its first-read height less the cuts of all components of this kind on the
 * object. Each works out its own cut, but the first in the object's list holds the height and
 * alone sets the size, so that several do not overwrite one another.
 */
#include "engine/ui/layout/shorter_without.h"

#include <algorithm>

#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

void ShorterWithout::Describe(Type<ShorterWithout>& type) {
    type.Field("Part", &ShorterWithout::Part, Required);
    type.Field("By", &ShorterWithout::By);
}

ShorterWithout& ShorterWithout::First() const {
    return *Owner().GetComponents<ShorterWithout>().front();
}

float ShorterWithout::Cut() const {
    const bool shows = Part && Part->ActiveInHierarchy() &&
                       std::ranges::any_of(Part->Children(), [](const auto& child) { return child->ActiveSelf(); });
    return shows ? 0.0f : By;
}

float ShorterWithout::FullHeight() const {
    const ShorterWithout& first = First();
    if (!first.Authored_) return RectTransform::Of(Owner()).Size().y;
    float height = *first.Authored_;
    for (const ShorterWithout* each : Owner().GetComponents<ShorterWithout>()) {
        if (each != this) height -= each->Cut();
    }
    return std::max(height, 0.0f);
}

void ShorterWithout::OnLateUpdate() {
    ShorterWithout& first = First();
    RectTransform& frame = RectTransform::Of(Owner());
    // Whichever of them comes first reads the height before any has cut it.
    if (!first.Authored_) first.Authored_ = frame.Size().y;
    if (this != &first) return;
    // Every pass starts again from the kept height, so cuts never pile up over the frames: 300
    // with cuts of 40 and 60 gives 200, and 260 once the part behind the 60 shows.
    float height = *Authored_;
    for (const ShorterWithout* each : Owner().GetComponents<ShorterWithout>()) height -= each->Cut();
    height = std::max(height, 0.0f);
    if (frame.Size().y != height) frame.SetSize(1, height);
}

}  // namespace Engine
