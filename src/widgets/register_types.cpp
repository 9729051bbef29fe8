/*
 * Gives the registry a list of this folder's classes, each paired with a text name that repeats
 * its class name. The template argument ties the C++ class to that string, so the two are
 * separate: renaming a class here does not change the name under which it is registered.
 */
#include "widgets/register_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/resources/texture.h"
#include "widgets/centred_clear_of.h"
#include "widgets/character_data_inspect.h"
#include "widgets/enum_sprite_tables.h"
#include "widgets/filter_providers.h"
#include "widgets/hero_list_state.h"
#include "widgets/hero_thumbnail.h"
#include "widgets/item_thumbnail.h"
#include "widgets/mini_scene.h"
#include "widgets/synergy.h"
#include "widgets/tool_tip_component_3d.h"
#include "widgets/transform_trackers.h"

namespace Korvex::Widgets {

// A class that is not added here cannot be looked up by name in this registry. `TownOverlay` is
// absent because it is abstract: its show and hide methods are pure virtual, so only a subclass
// could be created from a name. `NewHeroReveal` is a plain class, not a component.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<AlignmentSpriteEnumTable>("AlignmentSpriteEnumTable");
    registry.Add<OriginSpriteEnumTable>("OriginSpriteEnumTable");
    registry.Add<QualitySpriteEnumTable>("QualitySpriteEnumTable");
    registry.Add<RoleSpriteEnumTable>("RoleSpriteEnumTable");
    registry.Add<CentredClearOf>("CentredClearOf");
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
    registry.Add<Widgets::MiniScene>("MiniScene");
    registry.Add<Widgets::FactionMiniScene>("FactionMiniScene");
    registry.Add<Widgets::UITransformTracker>("UITransformTracker");
    registry.Add<Widgets::WorldTransformTracker>("WorldTransformTracker");
}

}  // namespace Korvex::Widgets
