// The enumerations that hero data, records and screens share. Their values are stored in assets and saves.
#pragma once

#include "core/hero_traits.h"
#include "core/items/quality.h"

namespace Korvex {

ENGINE_ENUM(CharacterOrigin, City, Coastal, Desert, Tundra, Jungle);
ENGINE_ENUM(BaseStat, Strength, Defense, Dexterity, MAX);

}  // namespace Korvex

namespace Korvex::Characters {

/// Whether a constant effect changes the base stats, and so what is derived from them, or only the result.
ENGINE_ENUM(ConstantPerkApplicationPhase, PreStatsCalculate, PostStatsCalculate);

/// The kinds of a hero's pictures, and of what can be upgraded on a hero.
ENGINE_ENUM(CharacterSubObjectTypes, Invalid = -1, Thumb, Portrait, BattleImage, Perk, Ability, Weapon, Armour,
            BattleAbility);

}  // namespace Korvex::Characters
