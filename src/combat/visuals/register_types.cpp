#include "combat/visuals/register_types.h"

#include "combat/visuals/simulation_command_visualiser.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Visuals {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<SimulationCommandVisualiser>("SimulationCommandVisualiser");
}

}  // namespace Korvex::Combat::Visuals
