#include "combat/visuals/register_types.h"

#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/commands/movement_commands.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "combat/visuals/handlers/move_visualisers.h"
#include "combat/visuals/simulation_command_visualiser.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Visuals {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<SimulationCommandVisualiser>("SimulationCommandVisualiser");

    registry.Add<CombatantVisual>("CombatantVisual");
    registry.Add<NonCombatantVisual>("NonCombatantVisual");
    registry.Add<EnvironmentVisual>("EnvironmentVisual");
    registry.Add<TileVisual>("TileVisual");
    registry.Add<CharacterLocalVFX>("CharacterLocalVFX");

    registry.Add<AnimationAccessor>("AnimationAccessor");
    registry.Add<AnimationWaitBehaviour>("AnimationWaitBehaviour");

    registry.Add<CESCVMove>("CESCVMove");
    registry.Add<CESCTeleport>("CESCTeleport");
    registry.Add<CESCForceMove>("CESCForceMove");
}

}  // namespace Korvex::Combat::Visuals
