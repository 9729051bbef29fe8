#include "screens/heroes/register_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/resources/texture.h"
#include "screens/heroes/enum_sprite_tables.h"
#include "screens/heroes/item_thumbnail.h"

namespace Korvex::HeroScreens {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<AlignmentSpriteEnumTable>("AlignmentSpriteEnumTable");
    registry.Add<QualitySpriteEnumTable>("QualitySpriteEnumTable");
    registry.Add<RoleSpriteEnumTable>("RoleSpriteEnumTable");
    registry.Add<ItemThumbnail>("ItemThumbnail");
    registry.Add<ItemThumbnailPopulator>("ItemThumbnailPopulator");
}

}  // namespace Korvex::HeroScreens
