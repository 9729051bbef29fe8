// Rays, boxes and planes: the shapes that picking and culling are made of.
#pragma once

#include <array>
#include <limits>
#include <optional>

#include "engine/base/geometry.h"

namespace Engine {

struct Ray {
    Vec3 At(float distance) const { return Origin + Direction * distance; }

    Vec3 Origin;
    Vec3 Direction = Axis::Forward;
};

/// A box along the axes. It starts empty.
struct Bounds {
    static Bounds Around(Vec3 center, Vec3 size);

    bool IsEmpty() const { return Min.x > Max.x; }
    Vec3 Center() const { return IsEmpty() ? Vec3() : (Min + Max) * 0.5f; }
    Vec3 Size() const { return IsEmpty() ? Vec3() : Max - Min; }
    Vec3 Extents() const { return Size() * 0.5f; }
    bool Contains(Vec3 point) const;

    void Include(Vec3 point);
    void Include(const Bounds& other);
    Bounds Transformed(const Mat4& matrix) const;

    /// How far along the ray it enters the box; nothing for a ray that misses it or starts inside.
    std::optional<float> Raycast(const Ray& ray) const;

    Vec3 Min{std::numeric_limits<float>::max()};
    Vec3 Max{std::numeric_limits<float>::lowest()};
};

struct Plane {
    /// Nothing for a ray that runs along the plane or away from it.
    std::optional<float> Raycast(const Ray& ray) const;

    Vec3 Normal = Axis::Up;
    Vec3 Point;
};

/// The space that a camera sees.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// May also be true for a box just outside a corner.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> Planes_;
};

}  // namespace Engine
