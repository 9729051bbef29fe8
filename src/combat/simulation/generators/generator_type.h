// How heroes, perks and encounters name effects, without including what an effect is made of.
#pragma once

#include <memory>

#include "engine/reflect/enum_table.h"

namespace Korvex::Combat {

class KorvexCEGeneratorData;

/// One of a combatant's generators.
ENGINE_ENUM(GeneratorType, None, Perk, Attack, Ability, TurnEnd);

/// The address of a generator data, or the data itself written in place. It loads along with its holder.
using AssetReferenceGenerator = std::shared_ptr<KorvexCEGeneratorData>;

}  // namespace Korvex::Combat
