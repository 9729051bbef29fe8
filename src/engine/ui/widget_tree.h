// Walking the shown interface, for drawing and for the pointer.
#pragma once

#include "engine/ui/widget.h"

namespace Engine {

struct ShownWidget {
    const Widget* Source;
    WidgetState State;
};

/// Every enabled widget of every enabled canvas, from back to front, with its layout up to date.
std::vector<ShownWidget> CollectWidgets();

/// The frontmost interface object that stops the pointer there; null when there is none.
SceneObject* PickInterface(Vec2 screenPoint);

}  // namespace Engine
