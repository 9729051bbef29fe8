// Whether a box stands across the frame of a window or a panel: over the frame as it is drawn, from the bleed outside
// the window's rectangle to the inner edge of its sliced border, rather than beside the window or inside it.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/screen_boxes.h"

namespace Testing {

/// The window's frame as drawn, outside and inside; throws where the object shows no sliced picture.
inline std::pair<Engine::Rect, Engine::Rect> FrameOf(const std::string& path) {
    Engine::SceneObject* object = Engine::Scenes().FindObject(path);
    const auto* image = object ? object->GetComponent<Engine::Image>() : nullptr;
    if (!image || image->SlicedBorder() == Engine::Vec4(0)) throw std::runtime_error(path + " shows no frame");
    const Engine::RectTransform& transform = Engine::RectTransform::Of(*object);
    const Engine::Rect rect = transform.ScreenRect();
    const float scale = rect.Size.x / transform.Size().x;
    const Engine::Vec4 border = image->SlicedBorder() * scale;
    const float bleed = image->Bleed * scale;
    const Engine::Rect outer{rect.Min - Engine::Vec2(bleed), rect.Size + Engine::Vec2(2 * bleed)};
    const Engine::Rect inner{rect.Min + Engine::Vec2(border.x, border.y),
                             rect.Size - Engine::Vec2(border.x + border.z, border.y + border.w)};
    return {outer, inner};
}

/// Whether `box` lies over some of the frame of the window at `path`.
inline bool CutsFrame(const Engine::Rect& box, const std::string& path) {
    const auto [outer, inner] = FrameOf(path);
    return Overlap(box, outer) && !Within(box, inner);
}

}  // namespace Testing
