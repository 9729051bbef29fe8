// The small authored tables that give hero properties their pictures, shared by every screen that draws a hero.
#pragma once

#include "core/hero_traits.h"
#include "core/items/quality.h"
#include "core/tables/enum_asset_tables.h"
#include "heroes/data/character_enums.h"

namespace Korvex::Widgets {

using Studio::Core::Utility::EnumSpriteScriptableT;

class AlignmentSpriteEnumTable : public EnumSpriteScriptableT<CharacterAlignment> {};
class OriginSpriteEnumTable : public EnumSpriteScriptableT<CharacterOrigin> {};
class QualitySpriteEnumTable : public EnumSpriteScriptableT<Quality> {};
class RoleSpriteEnumTable : public EnumSpriteScriptableT<CharacterRole> {};

/// Not an asset: a record inside the screen that frames a hero by faction.
struct FactionSpriteTable {
    struct FactionToSprite {
        static void Describe(Engine::Type<FactionToSprite>& type);

        std::string FactionName;
        std::shared_ptr<Engine::Sprite> Sprite;
    };

    static void Describe(Engine::Type<FactionSpriteTable>& type);

    /// The sprite of the first entry of that faction id, even when it is empty; `DefaultSprite` when none is listed.
    std::shared_ptr<Engine::Sprite> Get(std::string_view faction) const;

    std::shared_ptr<Engine::Sprite> DefaultSprite;
    std::vector<FactionToSprite> FactionSprites;
};

}  // namespace Korvex::Widgets
