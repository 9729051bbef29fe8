#pragma once

#include "engine/reflect/enum_table.h"

namespace Korvex {

/// What the player does with a cell of the battle grid.
ENGINE_ENUM(TileInputType, Tap, Path, Ability, Select);

}  // namespace Korvex
