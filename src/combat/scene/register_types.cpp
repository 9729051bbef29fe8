#include "combat/scene/register_types.h"

#include "combat/scene/combat_visualiser_stub.h"
#include "combat/scene/korvex_combat_controller.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Presenter {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<CombatVisualiserStub>("CombatVisualiserStub");
    registry.Add<KorvexCombatController>("KorvexCombatController");
}

}  // namespace Korvex::Combat::Presenter
