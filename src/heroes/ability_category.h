#pragma once

#include "engine/reflect/enum_table.h"

namespace Korvex {

// How an ability is marked for the player, and whether the AI aims it at friends or at foes.
ENGINE_ENUM(AbilityCategory, Defensive, Aggressive);
ENGINE_ENUM(AbilityAICategory, Positive, Negative, Neutral);

}  // namespace Korvex
