/*
 * Enters the types of the hero screens in the engine's type registry, each under a string that
 * matches its class name.
 */
#include "screens/heroes/register_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/resources/texture.h"
#include "screens/heroes/ascend_popup.h"
#include "screens/heroes/inspect_content.h"
#include "screens/heroes/inspect_vfx_controller.h"
#include "screens/heroes/inventory_popup.h"
#include "screens/heroes/level_bar.h"
#include "screens/heroes/lore_content.h"
#include "screens/heroes/model_drag_rotate.h"
#include "screens/heroes/new_hero_content.h"

namespace Korvex::HeroScreens {

// The names are written out by hand, so renaming a class leaves its registered name as it was, and
// a lookup by name goes by the string. No entry uses the result of another.
// NewHeroSequenceController has no header of its own; it comes in with new_hero_content.h.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<InspectContent>("InspectContent");
    registry.Add<InspectVFXController>("InspectVFXController");
    registry.Add<ModelDragRotate>("ModelDragRotate");
    registry.Add<AscendPopup>("AscendPopup");
    registry.Add<AscendQualityInfo>("AscendQualityInfo");
    registry.Add<LoreContent>("LoreContent");
    registry.Add<LoreBlip>("LoreBlip");
    registry.Add<NewHeroContent>("NewHeroContent");
    registry.Add<NewHeroSequenceController>("NewHeroSequenceController");
    registry.Add<InventoryPopup>("InventoryPopup");
    registry.Add<InventoryItemThumbnail>("InventoryItemThumbnail");
    registry.Add<SummonVFXBehaviour>("SummonVFXBehaviour");
    registry.Add<LevelBar>("LevelBar");
}

}  // namespace Korvex::HeroScreens
