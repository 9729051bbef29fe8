// Where the dialogue's hints draw their hands, as the tests that keep them off what the player reads see them.
#pragma once

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace Testing {

/// The picture of a hand whose fingertip is at `tip`, as the box around its turned picture, without the empty margin
/// of the picture beyond the fingertip.
inline Engine::Rect HandPicture(const Engine::SceneObject& icon, Engine::Vec2 tip) {
    const Engine::Rect picture = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(icon)).ScreenRect();
    Engine::Vec2 low = picture.Min, high = picture.Max();
    for (int axis = 0; axis < 2; ++axis) {
        if (picture.Center()[axis] > tip[axis])
            low[axis] = std::max(low[axis], tip[axis]);
        else
            high[axis] = std::min(high[axis], tip[axis]);
    }
    return {low, high - low};
}

/// The drawn hand of the tap hint.
inline Engine::Rect HandDrawn(const Engine::SceneObject& hand) {
    const Engine::SceneObject* icon = Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand/Bob/Icon");
    return HandPicture(icon ? *icon : hand, Engine::Vec2(hand.Position()));
}

/// The drawn hand of the drag hint, whose fingertip is where it presses.
inline Engine::Rect DragHandDrawn(const Engine::SceneObject& drag) {
    const Engine::SceneObject* icon = Engine::Scenes().FindObject("Dialogue/Box/DragHere/Icon");
    return HandPicture(icon ? *icon : drag, Engine::Vec2(drag.Position()));
}

}  // namespace Testing
