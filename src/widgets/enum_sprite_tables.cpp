/*
 * Names the faction table's authored fields and finds a sprite by scanning the entries in order.
 */
#include "widgets/enum_sprite_tables.h"

#include "engine/render/resources/texture.h"

namespace Korvex::Widgets {

void FactionSpriteTable::FactionToSprite::Describe(Engine::Type<FactionToSprite>& type) {
    type.Field("FactionName", &FactionToSprite::FactionName, Engine::Required);
    // Not Required, unlike the name, so an entry may have no sprite and Get may return null.
    type.Field("Sprite", &FactionToSprite::Sprite);
}

void FactionSpriteTable::Describe(Engine::Type<FactionSpriteTable>& type) {
    type.Field("DefaultSprite", &FactionSpriteTable::DefaultSprite);
    type.Field("FactionSprites", &FactionSpriteTable::FactionSprites);
}

std::shared_ptr<Engine::Sprite> FactionSpriteTable::Get(std::string_view faction) const {
    // The comparison is exact, so an id that differs in case does not match.
    const auto found = std::ranges::find(FactionSprites, faction, &FactionToSprite::FactionName);
    return found == FactionSprites.end() ? DefaultSprite : found->Sprite;
}

}  // namespace Korvex::Widgets
