// The tables that give hero properties their icons, shared by every screen that draws a hero.
// TODO: the origin, quality and faction tables and the filter providers.
#pragma once

#include "core/hero_traits.h"
#include "core/tables/enum_asset_tables.h"

namespace Korvex::HeroScreens {

class AlignmentSpriteEnumTable : public Studio::Core::Utility::EnumSpriteScriptableT<CharacterAlignment> {};
class RoleSpriteEnumTable : public Studio::Core::Utility::EnumSpriteScriptableT<CharacterRole> {};

}  // namespace Korvex::HeroScreens
