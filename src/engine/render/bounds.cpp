/*
 * Does the arithmetic of boxes, planes and view volumes. An empty box has its `Min` above its
 * `Max`, which lets `Include` grow it with no special case, while the other operations that would
 * be misled by it test for it first.
 */
#include "engine/render/bounds.h"

namespace Engine {

Bounds Bounds::Around(Vec3 center, Vec3 size) {
    // The size may be negative: -2 around 0 still gives -1 to 1, and not a box that counts as
    // empty.
    return {center - glm::abs(size) * 0.5f, center + glm::abs(size) * 0.5f};
}

bool Bounds::Contains(Vec3 point) const {
    return glm::all(glm::greaterThanEqual(point, Min)) && glm::all(glm::lessThanEqual(point, Max));
}

void Bounds::Include(Vec3 point) {
    Include(Bounds{point, point});
}

void Bounds::Include(const Bounds& other) {
    Min = glm::min(Min, other.Min);
    Max = glm::max(Max, other.Max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty()) return {};
    const Vec3 size = Size();
    // Each edge of the box adds its absolute reach along every world axis. The result encloses the
    // turned box and is usually larger: a square of side 2 turned by 45 degrees becomes about 2.83
    // wide.
    return Around(matrix * Vec4(Center(), 1.0f),
                  glm::abs(matrix[0]) * size.x + glm::abs(matrix[1]) * size.y + glm::abs(matrix[2]) * size.z);
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    if (IsEmpty()) return std::nullopt;
    float enter = std::numeric_limits<float>::lowest();
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray that runs along this pair of sides never crosses them, so it misses unless it
        // starts between them; dividing by 0 would decide nothing.
        if (ray.Direction[axis] == 0.0f) {
            if (ray.Origin[axis] < Min[axis] || ray.Origin[axis] > Max[axis]) return std::nullopt;
            continue;
        }
        const float toMin = (Min[axis] - ray.Origin[axis]) / ray.Direction[axis];
        const float toMax = (Max[axis] - ray.Origin[axis]) / ray.Direction[axis];
        // The ray is inside once it has entered on all axes and until it leaves on the first.
        // Entering at 2 and 1 and leaving at 4 and 3 gives 2 to 3, a hit at 2.
        enter = std::max(enter, std::min(toMin, toMax));
        leave = std::min(leave, std::max(toMin, toMax));
    }
    return enter >= 0.0f && enter <= leave ? std::optional(enter) : std::nullopt;
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = glm::dot(ray.Direction, Normal);
    if (std::abs(approach) < 1e-6f) return std::nullopt;
    const float distance = glm::dot(Point - ray.Origin, Normal) / approach;
    return distance >= 0.0f ? std::optional(distance) : std::nullopt;
}

Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        // A point is in view while -w <= x <= w in clip space, and likewise for y and z, so each
        // pair of planes is the last row plus and minus one other. They face inwards and are not
        // normalised, since only the sign is used.
        Planes_[axis * 2] = rows[3] + rows[axis];
        Planes_[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    const Vec4 center(bounds.Center(), 1.0f);
    const Vec3 extents = bounds.Extents();
    return !bounds.IsEmpty() && std::ranges::all_of(Planes_, [&](const Vec4& plane) {
        // Tests the corner that lies furthest to the plane's inner side; if even that one is
        // behind, the whole box is.
        return glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), extents) >= 0.0f;
    });
}

}  // namespace Engine
