/*
 * Finds a widget's rectangle on first use and keeps it, then goes through it to list the widget
 * for layout and to mark that layout dirty.
 */
#include "engine/ui/widget.h"

#include "engine/reflect/type.h"

namespace Engine {

RectTransform& Widget::Transform() const {
    if (!Transform_) Transform_ = RectTransform::Of(Owner());
    return *Transform_;
}

void Widget::TakePartInLayout(bool takesPart) {
    // The rectangle may have been removed before its widgets.
    if (!takesPart && !Transform_) return;
    std::vector<Ref<Widget>>& widgets = Transform().LayoutWidgets_;
    // Erasing first keeps a widget that registers twice from being listed twice.
    std::erase(widgets, this);
    if (takesPart) widgets.emplace_back(this);
    Transform().MarkLayoutDirty();
}

void Widget::RequestLayout() const {
    // Until something has fetched the rectangle, this does nothing.
    if (Transform_ && IsActiveAndEnabled()) Transform_->MarkLayoutDirty();
}

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("Color", &Graphic::Color);
    type.Field("Gradient", &Graphic::Gradient);
    type.Field("RaycastTarget", &Graphic::RaycastTarget);
}

}  // namespace Engine
