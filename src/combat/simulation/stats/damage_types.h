// The kinds of harm and status that stats, modifiers and the presentation speak of.
#pragma once

#include "engine/reflect/enum_table.h"

namespace Korvex::Combat {

ENGINE_FLAGS(DamageType, None = 0, Melee = 1, Ranged = 2, Magic = 4, Gun = 8, Basic = 16, Chaos = 32, Might = 64,
             Order = 128, Fire = 256, Poison = 512);

/// How a change of health came about, or why there was none.
ENGINE_FLAGS(HealthChangeFlag, none = 0, damage = 1, heal = 2, attack = 4, ability = 8, critical = 16, pierce = 32,
             dodge = 64, resistDeath = 128, miss = 256, strong = 512, weak = 1024, immune = 2048);

ENGINE_ENUM(StatusType, None, Buff, Debuff, Burn, Provoked, Overwatch, Hunker, Stun, Bleed, Toxic, Shove, Slow);

/// What becomes of a hit that would kill an entity that resists death.
ENGINE_ENUM(ResistDeathMechanism, OneHealth, Dodge, Miss);

}  // namespace Korvex::Combat
