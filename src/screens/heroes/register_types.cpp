#include "screens/heroes/register_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/resources/texture.h"
#include "screens/heroes/ascend_popup.h"
#include "screens/heroes/character_data_inspect.h"
#include "screens/heroes/enum_sprite_tables.h"
#include "screens/heroes/filter_providers.h"
#include "screens/heroes/hero_list_state.h"
#include "screens/heroes/hero_thumbnail.h"
#include "screens/heroes/inspect_content.h"
#include "screens/heroes/inspect_vfx_controller.h"
#include "screens/heroes/inventory_popup.h"
#include "screens/heroes/item_thumbnail.h"
#include "screens/heroes/level_bar.h"
#include "screens/heroes/lore_content.h"
#include "screens/heroes/model_drag_rotate.h"
#include "screens/heroes/new_hero_content.h"
#include "screens/heroes/synergy.h"
#include "screens/heroes/tool_tip_component_3d.h"

namespace Korvex::HeroScreens {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<AlignmentSpriteEnumTable>("AlignmentSpriteEnumTable");
    registry.Add<OriginSpriteEnumTable>("OriginSpriteEnumTable");
    registry.Add<QualitySpriteEnumTable>("QualitySpriteEnumTable");
    registry.Add<RoleSpriteEnumTable>("RoleSpriteEnumTable");
    registry.Add<HeroThumbnail>("HeroThumbnail");
    registry.Add<HeroItemThumbnail>("HeroItemThumbnail");
    registry.Add<HeroThumbnailPopulator>("HeroThumbnailPopulator");
    registry.Add<HeroListState>("HeroListState");
    registry.Add<CharacterDataInspect>("CharacterDataInspect");
    registry.Add<AlignmentFilterProvider>("AlignmentFilterProvider");
    registry.Add<ClassFilterProvider>("ClassFilterProvider");
    registry.Add<RoleFilterProvider>("RoleFilterProvider");
    registry.Add<ItemThumbnail>("ItemThumbnail");
    registry.Add<SynergyIcon>("SynergyIcon");
    registry.Add<SynergyPopup>("SynergyPopup");
    registry.Add<SynergyToggle>("SynergyToggle");
    registry.Add<ToolTipComponent3D>("ToolTipComponent3D");
    registry.Add<ItemThumbnailPopulator>("ItemThumbnailPopulator");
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
