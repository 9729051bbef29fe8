// The vocabulary that the grid shares with whatever stands on it.
#pragma once

#include "engine/reflect/enum_table.h"

namespace ArenaGrid {

// What an entity is and what it blocks; a cell carries the union of its occupants' categories. `Ally` and `Opponent`
// appear only in filters, and mean nothing until `UpdateOpponentAllyFilter` has resolved them for a side.
// clang-format off
ENGINE_FLAGS(GridEntityCategory,
    None = 0, Static = 1, Dynamic = 1 << 1,
    BlocksPlayerMovement = 1 << 2, BlocksEnemyMovement = 1 << 3, BlocksPropMovement = 1 << 4,
    BlocksAllMovement = BlocksPlayerMovement | BlocksEnemyMovement | BlocksPropMovement,
    BlocksPlayerMelee = 1 << 5, BlocksEnemyMelee = 1 << 6, BlocksAllMelee = BlocksPlayerMelee | BlocksEnemyMelee,
    BlocksPlayerRanged = 1 << 7, BlocksEnemyRanged = 1 << 8, BlocksAllRanged = BlocksPlayerRanged | BlocksEnemyRanged,
    BlocksPlayerMagic = 1 << 9, BlocksEnemyMagic = 1 << 10, BlocksAllMagic = BlocksPlayerMagic | BlocksEnemyMagic,
    BlocksPlayerGuns = 1 << 11, BlocksEnemyGuns = 1 << 12, BlocksAllGuns = BlocksPlayerGuns | BlocksEnemyGuns,
    Player = 1 << 13, Enemy = 1 << 14, Combatant = Player | Enemy,
    Ally = 1 << 15, Opponent = 1 << 16,
    Environment = 1 << 17, GridCell = 1 << 18,
    Interactable = 1 << 19, Kickable = 1 << 20, Prop = Interactable | Kickable,
    Damageable = 1 << 21, HazardTile = 1 << 22, BuffTile = 1 << 23,
    GridCellNonOccupied = 1 << 24, PlayableDeadzone = 1 << 25,
    Exclusive = 1 << 31, All = -1);
// clang-format on

// Up is +y on the grid, and +z in the world.
ENGINE_ENUM(Direction, Up, Down, Left, Right, SourceForward, DestinationForward, PreviousToCurrentCell, None,
            SourceToDestination, DestinationToSource, SourceBackward);

// A `CellOnly` cell belongs to a shape's area, but nothing on it can be picked.
ENGINE_ENUM(RangeCellType, None, All, CellOnly);

// An attached child moves with its parent. A proxy or duplicate answers with its parent's components.
ENGINE_ENUM(ChildEntityMode, None, Attached_Entity, Detached_Entity, Attached_Proxy, Detached_Proxy, Attached_Duplicate,
            Detached_Duplicate);

constexpr bool IsAttached(ChildEntityMode mode) {
    using enum ChildEntityMode;
    return mode == Attached_Entity || mode == Attached_Proxy || mode == Attached_Duplicate;
}

constexpr bool IsDetached(ChildEntityMode mode) {
    return mode != ChildEntityMode::None && !IsAttached(mode);
}

/// Whether the child is a creature of its own, and not a part of its parent.
constexpr bool IsIndependent(ChildEntityMode mode) {
    return mode == ChildEntityMode::Attached_Entity || mode == ChildEntityMode::Detached_Entity;
}

/// Whether the two share a category.
constexpr bool Meets(GridEntityCategory first, GridEntityCategory second) {
    return (static_cast<int>(first) & static_cast<int>(second)) != 0;
}

}  // namespace ArenaGrid
