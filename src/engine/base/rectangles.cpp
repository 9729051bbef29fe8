/*
 * Answers questions about rectangles from their corners, without any state; a rectangle is built
 * from its low corner and its size.
 */
#include "engine/base/rectangles.h"

namespace Engine {

Rect Union(const Rect& a, const Rect& b) {
    const Vec2 low = glm::min(a.Min, b.Min);
    return {low, glm::max(a.Max(), b.Max()) - low};
}

bool Overlap(const Rect& a, const Rect& b, float slack) {
    // With slack 2, spans of 0 to 10 and 9 to 20 fail, since 9 + 2 is not below 10.
    return a.Min.x + slack < b.Max().x && b.Min.x + slack < a.Max().x && a.Min.y + slack < b.Max().y &&
           b.Min.y + slack < a.Max().y;
}

bool Within(const Rect& inner, const Rect& outer) {
    return inner.Min.x >= outer.Min.x && inner.Min.y >= outer.Min.y && inner.Max().x <= outer.Max().x &&
           inner.Max().y <= outer.Max().y;
}

float SharedArea(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.Min, b.Min), high = glm::min(a.Max(), b.Max());
    // Both sides are tested first, as two negative lengths would multiply to a positive area.
    return high.x > low.x && high.y > low.y ? (high.x - low.x) * (high.y - low.y) : 0.0f;
}

float Distance(Vec2 point, const Rect& rect) {
    return glm::length(glm::max(glm::max(rect.Min - point, point - rect.Max()), Vec2(0)));
}

bool ClearlyNearer(Vec2 point, const Rect& own, std::span<const Rect> others, float margin) {
    const float near = Distance(point, own) + margin;
    for (const Rect& other : others) {
        // A tie counts as not nearer.
        if (Distance(point, other) <= near) return false;
    }
    return true;
}

}  // namespace Engine
