/*
 * Converts between Euler angles, quaternions and matrices, and answers small geometric questions.
 * ToEuler reads back the exact order of turns that FromEuler composes, so the two must change
 * together.
 */
#include "engine/base/geometry.h"

#include "engine/base/numbers.h"

namespace Engine {
namespace {

constexpr float ShortestDirection = 1e-5f;

float WrapDegrees(float radians) {
    const float degrees = glm::degrees(radians);
    // -90 becomes 270, but a rounding error such as -0.0001 becomes 0 and not 359.9999.
    return degrees < -1e-3f ? degrees + 360.0f : std::max(degrees, 0.0f);
}

}  // namespace

bool Rect::Contains(Vec2 point) const {
    // The low edges belong to the rectangle and the high ones do not, so a point on an edge shared
    // by two neighbours falls in one of them.
    return point.x >= Min.x && point.y >= Min.y && point.x < Max().x && point.y < Max().y;
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, Axis::Up) * glm::angleAxis(angles.x, Axis::Right) *
           glm::angleAxis(angles.z, Axis::Forward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // The y of the turned forward axis is minus the sine of the pitch. Rounding can carry it past
    // 1, where asin gives NaN.
    const float sinPitch = Clamp(-m[2].y, -1.0f, 1.0f);
    const float pitch = WrapDegrees(std::asin(sinPitch));
    // Looking straight up or down, yaw and roll are the same turn.
    if (std::abs(sinPitch) > 0.99999f) return {pitch, WrapDegrees(std::atan2(-m[0].z, m[0].x)), 0.0f};
    // Both arguments of each atan2 carry the cosine of the pitch as a factor, which cancels.
    return {pitch, WrapDegrees(std::atan2(m[2].x, m[2].z)), WrapDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3()) return {};
    Vec3 x = Normalized(glm::cross(up, z));
    // With `up` parallel to `forward` the cross product vanishes. Looking straight up, -Forward
    // serves as up, and straight down +Forward does, just as a plain turn about x would leave it.
    if (x == Vec3()) x = Normalized(glm::cross(std::abs(z.y) > 0.5f ? -z.y * Axis::Forward : Axis::Up, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > ShortestDirection ? vector / length : Vec3();
}

Vec2 Normalized(Vec2 vector) {
    return Normalized(Vec3(vector, 0.0f));
}

float Angle(Vec3 from, Vec3 to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    // Rounding can push the cosine of parallel vectors past 1, where acos gives NaN.
    return lengths < 1e-15f ? 0.0f : glm::degrees(std::acos(Clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    // The last step returns `to` itself, so it is reached exactly: from 0 to 10 by 3 goes 3, 6, 9,
    // 10.
    return glm::distance(from, to) <= maxStep ? to : from + Normalized(to - from) * maxStep;
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    return {Vec4(m[0] * scale.x, 0), Vec4(m[1] * scale.y, 0), Vec4(m[2] * scale.z, 0), Vec4(position, 1)};
}

bool Overlap(std::span<const Vec2> outline, const Rect& rect, float slack) {
    if (outline.empty()) return false;
    // Separating axes: the rectangle's two and each edge's normal; a gap along any of them keeps the two apart.
    const Vec2 corners[] = {rect.Min, {rect.Max().x, rect.Min.y}, rect.Max(), {rect.Min.x, rect.Max().y}};
    std::vector<Vec2> axes{{1, 0}, {0, 1}};
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 edge = outline[(i + 1) % outline.size()] - outline[i];
        axes.emplace_back(-edge.y, edge.x);
    }
    for (const Vec2& axis : axes) {
        const float length = glm::length(axis);
        // A repeated point gives an edge without direction, whose zero projections would pass for
        // a gap.
        if (length == 0.0f) continue;
        float lowA = INFINITY, highA = -INFINITY, lowB = INFINITY, highB = -INFINITY;
        for (const Vec2& point : outline) {
            lowA = std::min(lowA, glm::dot(point, axis));
            highA = std::max(highA, glm::dot(point, axis));
        }
        for (const Vec2& point : corners) {
            lowB = std::min(lowB, glm::dot(point, axis));
            highB = std::max(highB, glm::dot(point, axis));
        }
        // The axes are not unit vectors, so the slack is stretched like the projections: on an
        // axis 4 long, 0.5 becomes 2. With no slack, shapes that merely touch count as apart.
        if (highA <= lowB + slack * length || highB <= lowA + slack * length) return false;
    }
    return true;
}

}  // namespace Engine
