/*
 * Flattens the trees below the root canvases into one list, back to front, and searches that list
 * from its end to find what the pointer hits. Layouts are settled first; then each tree is walked
 * depth first, with the inherited state passed by value so that one sibling cannot change
 * another's.
 */
#include "engine/ui/widget_tree.h"

#include <map>

#include "engine/ui/canvas.h"

namespace Engine {
namespace {

using Layers = std::map<int, std::vector<ShownWidget>>;

void Collect(const SceneObject& object, WidgetState state, int order, Layers& layers) {
    for (const auto& component : object.Components()) {
        const auto* widget = dynamic_cast<const Widget*>(component.get());
        if (!widget) continue;
        if (const auto* canvas = dynamic_cast<const Canvas*>(widget)) {
            // Returning here also skips the children, so a disabled canvas hides everything below
            // it, nested canvases included.
            if (!canvas->Enabled()) return;
            if (canvas->OverrideSorting) {
                order = canvas->SortOrder;
                state.Clip = {};
            }
        }
        if (widget->Enabled()) widget->Affect(state);
    }
    // A second pass, so that the object's widgets share the state that all its enabled ones have
    // made, whatever their order as components.
    for (const auto& component : object.Components()) {
        const auto* widget = dynamic_cast<const Widget*>(component.get());
        if (widget && widget->Enabled()) layers[order].push_back({widget, state});
    }
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) Collect(*child, state, order, layers);
    }
}

}  // namespace

std::vector<ShownWidget> CollectWidgets() {
    RectTransform::FlushLayouts();
    Layers layers;
    for (const Ref<Canvas>& canvas : Canvas::All()) {
        if (canvas && canvas->IsRoot()) Collect(canvas->Owner(), {}, canvas->SortOrder, layers);
    }
    std::vector<ShownWidget> widgets;
    // The map runs from the lowest order up: a nested canvas at 5 lands after its parent's 0,
    // hence in front.
    for (const auto& [order, layer] : layers) widgets.insert(widgets.end(), layer.begin(), layer.end());
    return widgets;
}

SceneObject* PickInterface(Vec2 screenPoint) {
    const std::vector<ShownWidget> widgets = CollectWidgets();
    for (auto shown = widgets.rbegin(); shown != widgets.rend(); ++shown) {
        if (shown->State.BlocksRaycasts && shown->Source->BlocksPointer() &&
            shown->State.Clip.Area.Contains(screenPoint) &&
            shown->Source->Transform().ContainsScreenPoint(screenPoint)) {
            return &shown->Source->Owner();
        }
    }
    return nullptr;
}

}  // namespace Engine
