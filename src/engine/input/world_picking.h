// Picking the world object under a point of the screen.
#pragma once

#include "engine/scene/scene_object.h"

namespace Engine {

/// The object of the nearest collider at that point of the frontmost camera's picture; null when there is none, or when
/// that camera takes no pointer now.
SceneObject* PickWorld(Vec2 screenPoint);

}  // namespace Engine
