#pragma once

#include "engine/base/geometry.h"

namespace Engine {
class Image;
}

namespace Studio::Core::CoreExtensions {

/// Lets pictures of different sizes stand on one spot: the image takes its sprite's pivot and, unless
/// `defaultImageScale` is zero, a scale of the sprite's size over that one.
void SetPivotFromSprite(Engine::Image& image, Engine::Vec2 defaultImageScale = {});

}  // namespace Studio::Core::CoreExtensions
