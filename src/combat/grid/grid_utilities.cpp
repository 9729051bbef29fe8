#include "combat/grid/grid_utilities.h"

#include "engine/base/numbers.h"

namespace ArenaGrid::GridUtilities {

using Engine::RoundToInt;
using Engine::Vec2;
using Engine::Vec2i;

namespace {

bool IsUnitStep(Vec2i vector) {
    return std::abs(vector.x) + std::abs(vector.y) == 1;
}

}  // namespace

Vec2i ToVector2Int(Engine::Vec3 world) {
    return {RoundToInt(world.x), RoundToInt(world.z)};
}

Vec2i Normalise(Vec2i vector) {
    return Normalise(Vec2(vector));
}

Vec2i Normalise(Vec2 vector) {
    const Vec2 unit =
        Engine::Normalized(std::abs(vector.x) >= std::abs(vector.y) ? Vec2(vector.x, 0) : Vec2(0, vector.y));
    return {RoundToInt(unit.x), RoundToInt(unit.y)};
}

Vec2 FloatNormalise(Vec2i vector) {
    return Engine::Normalized(Vec2(vector));
}

float RadiansFromUp(Vec2i forward) {
    return std::atan2(static_cast<float>(-forward.x), static_cast<float>(forward.y));
}

Vec2i RotateAroundPivot(Vec2 source, Vec2 pivot, float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const Vec2 arm = source - pivot;
    return {RoundToInt(cosine * arm.x - sine * arm.y + pivot.x), RoundToInt(sine * arm.x + cosine * arm.y + pivot.y)};
}

// With no angle the cosine is 1 and the sine 0, so a grid point comes back exactly: its distance from a pivot on the
// grid or half a cell off it, and that added back, are exact in floating point for any grid that fits in memory.
PivotTurn::PivotTurn(Vec2 pivot, float radians)
    : Pivot_(pivot), Cosine_(std::cos(radians)), Sine_(std::sin(radians)), IsNone_(radians == 0.0f) {}

Vec2i PivotTurn::operator()(Vec2i source) const {
    if (IsNone_) return source;
    const Vec2 arm = Vec2(source) - Pivot_;
    return {RoundToInt(Cosine_ * arm.x - Sine_ * arm.y + Pivot_.x),
            RoundToInt(Sine_ * arm.x + Cosine_ * arm.y + Pivot_.y)};
}

Engine::Quat VectorToQuaternion(Vec2i vector) {
    return Engine::FromEuler({0, -glm::degrees(RadiansFromUp(vector)), 0});
}

Direction VectorToDirection(Vec2i vector, Vec2i forward) {
    if (forward == Vec2i()) forward = GridUp;
    if (!IsUnitStep(vector) || !IsUnitStep(forward) || vector == forward) return Direction::Up;
    if (vector == -forward) return Direction::Down;
    return vector == Vec2i(-forward.y, forward.x) ? Direction::Left : Direction::Right;
}

GridEntityCategory GetWeaponBlockFilter(GridEntityCategory filter) {
    using enum GridEntityCategory;
    return filter & (BlocksAllMelee | BlocksAllRanged | BlocksAllMagic | BlocksAllGuns);
}

}  // namespace ArenaGrid::GridUtilities
