// Where the dialogue's tap hint draws its hand, as the tests that keep it off what the player reads see it.
#pragma once

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace Testing {

/// The drawn hand of the tap hint, as the box around its turned picture, without the empty margin of the picture
/// beyond the fingertip.
inline Engine::Rect HandDrawn(const Engine::SceneObject& hand) {
    const Engine::SceneObject* icon = Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand/Bob/Icon");
    const Engine::Rect picture =
        Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(icon ? *icon : hand)).ScreenRect();
    const Engine::Vec2 tip(hand.Position());
    Engine::Vec2 low = picture.Min, high = picture.Max();
    for (int axis = 0; axis < 2; ++axis) {
        if (picture.Center()[axis] > tip[axis])
            low[axis] = std::max(low[axis], tip[axis]);
        else
            high[axis] = std::min(high[axis], tip[axis]);
    }
    return {low, high - low};
}

}  // namespace Testing
