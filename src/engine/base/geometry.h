// Vectors and rotations. Space is left-handed, y up, +z forward; angles are degrees; the screen starts bottom left.
#pragma once

#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Red, green, blue and alpha from 0 to 1, in sRGB. Authored as "#rrggbb" or "#rrggbbaa".
using Color = glm::vec4;

namespace Axis {
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};
}  // namespace Axis

struct Rect {
    Vec2 Min;
    Vec2 Size;

    Vec2 Max() const { return Min + Size; }
    Vec2 Center() const { return Min + Size * 0.5f; }
    bool Contains(Vec2 point) const;
    bool operator==(const Rect&) const = default;
};

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);

/// The inverse of FromEuler, each angle from 0 up to 360.
Vec3 ToEuler(Quat rotation);

/// The rotation that points +z along `forward`; none when `forward` is zero.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);

/// Unlike glm::normalize, gives zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 vector);
Vec2 Normalized(Vec2 vector);

/// From 0 to 180.
float Angle(Vec3 from, Vec3 to);

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale);

/// Whether a convex outline and a rectangle share more than a strip `slack` wide along their edges.
bool Overlap(std::span<const Vec2> outline, const Rect& rect, float slack);

}  // namespace Engine
