#pragma once

#include "engine/reflect/enum_table.h"

namespace Korvex {

/// The kinds of land on the world map. Saves store the numbers.
ENGINE_ENUM(EncounterRegionType, Forest, Undercity, Desert, Village);

}  // namespace Korvex
