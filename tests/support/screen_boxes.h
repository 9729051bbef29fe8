// Boxes on the screen, as the tests that keep one thing clear of another or whole on the screen compare them: the box
// that a box of the world takes as a camera sees it, and that of an object's meshes.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Testing {

inline std::string Show(const Engine::Rect& rect) {
    return fmt::format("({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", rect.Min.x, rect.Min.y, rect.Max().x, rect.Max().y);
}

/// Where an interface object lies on the screen.
inline Engine::Rect ScreenRectOf(const Engine::SceneObject& object) {
    return Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(object)).ScreenRect();
}

/// Boxes that only touch at an edge do not overlap.
inline bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.Min.x < b.Max().x && b.Min.x < a.Max().x && a.Min.y < b.Max().y && b.Min.y < a.Max().y;
}

inline bool Within(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.Min.x >= outer.Min.x && inner.Min.y >= outer.Min.y && inner.Max().x <= outer.Max().x &&
           inner.Max().y <= outer.Max().y;
}

/// How far apart two boxes are at their nearest edges; nothing where they touch or overlap.
inline float EdgesApart(const Engine::Rect& a, const Engine::Rect& b) {
    const float x = std::max({a.Min.x - b.Max().x, b.Min.x - a.Max().x, 0.0f});
    const float y = std::max({a.Min.y - b.Max().y, b.Min.y - a.Max().y, 0.0f});
    return std::hypot(x, y);
}

/// The smallest box that holds every point given to it; empty until the first.
struct BoxOfPoints {
    Engine::Vec2 Low{std::numeric_limits<float>::max()};
    Engine::Vec2 High{std::numeric_limits<float>::lowest()};

    void Include(Engine::Vec2 point) {
        Low = glm::min(Low, point);
        High = glm::max(High, point);
    }
    bool Empty() const { return Low.x > High.x; }
    Engine::Rect Box() const { return {Low, High - Low}; }
};

/// The box on the screen around a patch of the ground, from its corners' x and z.
inline Engine::Rect GroundOnScreen(std::span<const Engine::Vec2> corners, const Engine::Camera& camera) {
    BoxOfPoints seen;
    for (const Engine::Vec2& corner : corners)
        seen.Include(camera.WorldToScreenPoint(Engine::Vec3(corner.x, 0, corner.y)));
    return seen.Box();
}

/// The box on the screen that holds a box of the world, from its eight corners.
inline Engine::Rect Projected(const Engine::Bounds& bounds, const Engine::Camera& camera) {
    BoxOfPoints seen;
    for (int corner = 0; corner < 8; ++corner) {
        const Engine::Vec3 point((corner & 1) ? bounds.Max.x : bounds.Min.x, (corner & 2) ? bounds.Max.y : bounds.Min.y,
                                 (corner & 4) ? bounds.Max.z : bounds.Min.z);
        seen.Include(camera.WorldToScreenPoint(point));
    }
    return seen.Box();
}

/// The box on the screen that holds the object's shown meshes, skinned or not; a figure's shadow on the ground may
/// reach beyond.
inline Engine::Rect MeshesOnScreen(const Engine::SceneObject& object, const Engine::Camera& camera) {
    Engine::Bounds bounds;
    for (const Engine::Renderer* renderer : object.GetComponentsInChildren<Engine::Renderer>()) {
        const bool mesh = dynamic_cast<const Engine::MeshRenderer*>(renderer) ||
                          dynamic_cast<const Engine::SkinnedMeshRenderer*>(renderer);
        if (mesh && renderer->IsActiveAndEnabled()) bounds.Include(renderer->WorldBounds());
    }
    return Projected(bounds, camera);
}

}  // namespace Testing
