/*
 * Each late update compares a label's words, font size and the parent's width with those last
 * seen, and sets the frame's width anew only when one of them differs.
 */
#include "engine/ui/layout/grows_with_text.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {

void GrowsWithText::Describe(Type<GrowsWithText>& type) {
    type.Field("Name", &GrowsWithText::Name, Required);
    type.Field("Inset", &GrowsWithText::Inset);
}

void GrowsWithText::OnLateUpdate() {
    SceneObject* parent = Owner().Parent();
    const SceneObject* holder = Owner().FindDescendant(Name);
    const Text* label = holder ? holder->GetComponent<Text>() : nullptr;
    if (!label || !parent) return;
    // Settles pending layouts first, since the sizes read below depend on them.
    RectTransform::FlushLayouts();
    RectTransform& frame = RectTransform::Of(Owner());
    const float parentWidth = RectTransform::Of(*parent).Size().x;
    const Seen seen{label->GetText(), label->FontSize(), parentWidth};
    if (seen == Seen_) return;
    Seen_ = seen;
    const float authored = *(AuthoredWidth_ ? AuthoredWidth_ : (AuthoredWidth_ = frame.Size().x));
    // The room beside the words stays as authored, whatever width the frame has now.
    const float room = frame.Size().x - label->Transform().Size().x;
    const float words = std::ceil(label->PreferredLength(0).value_or(0.0f));
    // Authored at 300 with a room of 40, in a parent of 500 with an inset of 30, words of 350 give
    // 390, while words of 450 stop at 440.
    const float width = std::max(authored, std::min(words + room, parentWidth - 2 * Inset));
    if (std::abs(width - frame.Size().x) < 0.5f) return;
    frame.SetSize(0, width);
    frame.RebuildLayout();
}

}  // namespace Engine
