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

float ShorterWithout::FullHeight() const {
    return Authored_ ? *Authored_ : RectTransform::Of(Owner()).Size().y;
}

void ShorterWithout::OnLateUpdate() {
    RectTransform& frame = RectTransform::Of(Owner());
    if (!Authored_) Authored_ = frame.Size().y;
    const bool shows = Part && Part->ActiveInHierarchy() &&
                       std::ranges::any_of(Part->Children(), [](const auto& child) { return child->ActiveSelf(); });
    const float height = shows ? *Authored_ : std::max(*Authored_ - By, 0.0f);
    if (frame.Size().y != height) frame.SetSize(1, height);
}

}  // namespace Engine
