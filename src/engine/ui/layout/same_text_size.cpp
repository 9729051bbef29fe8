/*
 * Gives the labels of one name a common font size, the smallest that the layout of any of them
 * arrives at, and works it out again only when a label, its words or its width changes.
 */
#include "engine/ui/layout/same_text_size.h"

#include <algorithm>

#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {

void SameTextSize::Describe(Type<SameTextSize>& type) {
    type.Field("Name", &SameTextSize::Name, Required);
}

void SameTextSize::OnLateUpdate() {
    RectTransform::FlushLayouts();
    std::vector<Text*> labels;
    std::vector<Seen> seen;
    for (Text* label : Owner().GetComponentsInChildren<Text>()) {
        if (label->Owner().Name() != Name) continue;
        labels.push_back(label);
        // The font size is left out, so that setting it below does not count as a change.
        seen.push_back({label, label->GetText(), label->Transform().LocalRect().Size.x});
    }
    if (seen == Seen_) return;
    Seen_ = std::move(seen);
    // Labels that have gone may have been destroyed: their sizes are forgotten, and nothing of them is read.
    std::erase_if(Authored_, [&](const auto& entry) { return std::ranges::find(labels, entry.first) == labels.end(); });
    if (labels.empty()) return;
    float smallest = std::numeric_limits<float>::max();
    for (Text* label : labels) {
        // Stores a size only for a new label, so a lowered size is never taken for the authored
        // one.
        const float authored = Authored_.try_emplace(label, label->FontSize()).first->second;
        // Measured from the authored size each time, so that labels can grow back.
        label->SetFontSize(authored);
        smallest = std::min(smallest, label->Layout().FontSize);
    }
    for (Text* label : labels) label->SetFontSize(std::min(smallest, Authored_.at(label)));
}

}  // namespace Engine
