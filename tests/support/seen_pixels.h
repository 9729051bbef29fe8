// What the tests that judge a picture read of one object in it: the pixels that it draws as the camera sees them.
#pragma once

#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/scene_object.h"

namespace Testing {

/// The pixels of `shown`, the camera's picture, that change when the object's renderers are drawn black.
inline std::vector<bool> SeenPixels(const Engine::SceneObject& object, const Engine::Camera& camera,
                                    const Engine::Bitmap& shown) {
    std::vector<std::pair<Engine::Renderer*, Engine::Color>> looks;
    for (Engine::Renderer* renderer : object.GetComponentsInChildren<Engine::Renderer>())
        looks.emplace_back(renderer, renderer->Color);
    for (auto& [renderer, color] : looks) renderer->Color = {0, 0, 0, color.a};
    const Engine::Bitmap black = Engine::TakePicture(camera, shown.Size);
    for (auto& [renderer, color] : looks) renderer->Color = color;
    std::vector<bool> seen(shown.Pixels.size());
    for (size_t i = 0; i < shown.Pixels.size(); ++i) seen[i] = shown.Pixels[i] != black.Pixels[i];
    return seen;
}

}  // namespace Testing
