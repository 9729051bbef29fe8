#pragma once

#include "engine/reflect/enum_table.h"

namespace Korvex {

/// The parts of the game that open as the campaign goes on.
ENGINE_ENUM(Feature, None, BundleModal, DailyLogin, Dungeon, BuildingRewards, Lore, Synergy, Barracks,
            BuildingRevealTutorial);

}  // namespace Korvex
