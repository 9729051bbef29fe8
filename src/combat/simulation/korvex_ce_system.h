// The effect engine over the game's entities. The simulator holds the system for the length of a battle.
#pragma once

#include "combat/effects/combat_effect_system.h"
#include "engine/assets/asset_reference.h"

namespace Engine {
class TypeRegistry;
}

namespace Korvex::Combat {

class KorvexEntityBase;

using CombatEffects::CombatEffectCondition;
using CombatEffects::CombatEffectCriteria;
using CombatEffects::CombatEffectPhase;

class KorvexCESystem : public CombatEffects::CombatEffectSystem<KorvexEntityBase> {
public:
    static constexpr const char* StandardAddress = "Combat/EffectSystem";
};

using AssetReferenceCESystem = Engine::AssetReferenceT<KorvexCESystem>;

/// Adds the effect system and every stat, generator, modifier, fail condition and selector.
void RegisterEffectTypes(Engine::TypeRegistry& registry);

}  // namespace Korvex::Combat
