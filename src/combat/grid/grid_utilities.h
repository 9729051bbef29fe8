// Directions, distances and category filters. Grid y is world z, and rounding is half to even.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "combat/grid/grid_contracts.h"

namespace ArenaGrid::GridUtilities {

inline const Engine::Vec2i GridUp{0, 1};

/// Drops the height.
Engine::Vec2i ToVector2Int(Engine::Vec3 world);

/// The unit step along the dominant axis; x wins ties, and zero stays zero.
Engine::Vec2i Normalise(Engine::Vec2i vector);
Engine::Vec2i Normalise(Engine::Vec2 vector);
Engine::Vec2 FloatNormalise(Engine::Vec2i vector);

/// Counter-clockwise from grid up; 0 for the zero vector.
float RadiansFromUp(Engine::Vec2i forward);

/// A positive angle turns counter-clockwise.
Engine::Vec2i RotateAroundPivot(Engine::Vec2 source, Engine::Vec2 pivot, float radians);

/// `RotateAroundPivot` for many points about one pivot, with the sine and cosine worked out once. A turn of zero
/// leaves grid points where they are, as the full rotation does, without the arithmetic.
class PivotTurn {
public:
    PivotTurn(Engine::Vec2 pivot, float radians);
    Engine::Vec2i operator()(Engine::Vec2i source) const;

private:
    Engine::Vec2 Pivot_;
    float Cosine_;
    float Sine_;
    bool IsNone_;
};

inline Engine::Vec2i RotateRoundPivot(Engine::Vec2i source, Engine::Vec2i pivot, float radians) {
    return RotateAroundPivot(source, pivot, radians);
}

/// The rotation that faces along the vector.
Engine::Quat VectorToQuaternion(Engine::Vec2i vector);

/// The side on which someone facing `forward` sees the unit step `vector`; `Up` for anything but unit steps.
/// A zero `forward` counts as up.
Direction VectorToDirection(Engine::Vec2i vector, Engine::Vec2i forward = {});

/// Keeps only the bits that block melee, ranged, magic and gun attacks.
GridEntityCategory GetWeaponBlockFilter(GridEntityCategory filter);

// Cells

/// The step costs of the first `stopAt` cells, or of them all when that is out of range.
template <class Path>
int PathCost(const Path& path, int stopAt = -1) {
    int cost = 0;
    for (const auto& cell : path) {
        if (stopAt-- == 0) break;
        cost += cell->SearchStepCost();
    }
    return cost;
}

template <class Cell>
int DistanceTo(const Cell& first, const Cell& second) {
    const Engine::Vec2i difference = first.GridCoordinates() - second.GridCoordinates();
    return std::abs(difference.x) + std::abs(difference.y);
}

template <class Cell>
bool AdjacentTo(const Cell& first, const Cell& second) {
    return DistanceTo(first, second) == 1;
}

// Entities. One that stands on no cell has no direction to or from it.

template <class Entity>
Engine::Vec2 GridCenter(const Entity& entity) {
    return Engine::Vec2(entity.OccupiedCell()->GridCoordinates()) + entity.GridCenterOffset;
}

template <class Entity>
Engine::Vec2i GetNormalisedGridDirectionToEntity(const Entity* from, const std::type_identity_t<Entity>* target) {
    if (from && from == target) return from->ForwardVector();
    if (!from || !target || !from->OccupiedCell() || !target->OccupiedCell()) return {};
    return Normalise(GridCenter(*target) - GridCenter(*from));
}

template <class Entity, class Cell>
Engine::Vec2i GetNormalisedGridDirectionToGridCell(const Entity* from, const Cell* target) {
    if (!from || !target || !from->OccupiedCell()) return {};
    return Normalise(Engine::Vec2(target->GridCoordinates()) - GridCenter(*from));
}

/// Turns the entity and its children, unless the two have the same centre.
template <class Entity>
void FaceEntity(Entity* entity, const std::type_identity_t<Entity>* target) {
    if (entity == target) return;
    const Engine::Vec2i forward = GetNormalisedGridDirectionToEntity(entity, target);
    if (forward == Engine::Vec2i()) return;
    entity->SetForwardVector(forward);
    for (const auto& child : entity->GridChildren()) child->SetForwardVector(forward);
}

/// The directions between two cells are whole differences, not unit steps. Up when something is missing.
template <class Entity>
Engine::Vec2i DirectionToVector(Direction direction, const Entity* source,
                                const std::type_identity_t<Entity>* destination) {
    const auto cellOf = [](const Entity* entity) { return entity ? entity->OccupiedCell() : nullptr; };
    const auto between = [](const auto* from, const auto* to) {
        return from && to ? to->GridCoordinates() - from->GridCoordinates() : GridUp;
    };
    switch (direction) {
        case Direction::Up:
            return GridUp;
        case Direction::Down:
            return {0, -1};
        case Direction::Left:
            return {-1, 0};
        case Direction::Right:
            return {1, 0};
        case Direction::SourceForward:
            return source ? source->ForwardVector() : GridUp;
        case Direction::SourceBackward:
            return source ? -source->ForwardVector() : GridUp;
        case Direction::DestinationForward:
            return destination ? destination->ForwardVector() : GridUp;
        case Direction::PreviousToCurrentCell:
            return source ? between(source->PreviousCell(), cellOf(source)) : GridUp;
        case Direction::SourceToDestination:
            return between(cellOf(source), cellOf(destination));
        case Direction::DestinationToSource:
            return between(cellOf(destination), cellOf(source));
        case Direction::None:
            break;
    }
    return {};
}

// Filters, resolved for the side that an entity is on.

template <class Entity>
GridEntityCategory AddBlocksMovementFilter(GridEntityCategory filter, const Entity& entity) {
    using enum GridEntityCategory;
    if (Meets(entity.GridEntityCategories(), Player)) return filter | BlocksPlayerMovement;
    return Meets(entity.GridEntityCategories(), Enemy) ? filter | BlocksEnemyMovement : filter;
}

template <class Entity>
GridEntityCategory AddOpponentTypeFilterBit(GridEntityCategory filter, const Entity& entity) {
    using enum GridEntityCategory;
    if (Meets(entity.GridEntityCategories(), Player)) return filter | Enemy;
    return Meets(entity.GridEntityCategories(), Enemy) ? filter | Player : filter;
}

/// Adds the sides that `Ally` and `Opponent` stand for. Those two bits stay.
template <class Entity>
GridEntityCategory UpdateOpponentAllyFilter(GridEntityCategory filter, const Entity& entity) {
    const GridEntityCategory side = entity.GridEntityCategories() & GridEntityCategory::Combatant;
    if (side == GridEntityCategory::None) return filter;
    if (Meets(filter, GridEntityCategory::Ally)) filter |= side;
    if (Meets(filter, GridEntityCategory::Opponent)) filter |= GridEntityCategory::Combatant ^ side;
    return filter;
}

}  // namespace ArenaGrid::GridUtilities
