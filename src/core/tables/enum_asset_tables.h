// Authored tables that give each member of an enumeration a sprite or a sound. A feature declares and registers its
// own:
//
//     class QualitySpriteEnumTable : public EnumSpriteScriptableT<Quality> {};
//
//     Tables/QualityFrames: !QualitySpriteEnumTable {List: {OneStar: Ui/Frames/Iron, TwoStar: Ui/Frames/Bronze}}
#pragma once

#include "engine/assets/asset.h"
#include "engine/reflect/type.h"

namespace Engine {
class Sprite;
}

namespace Studio::Presentation {
enum class SoundEvent : int;
}

namespace Studio::Core::Utility {

template <Engine::NamedEnum E, class Value>
class EnumAssetTable : public Engine::Asset {
public:
    static void Describe(Engine::Type<EnumAssetTable>& type) { type.Field("List", &EnumAssetTable::List); }

    /// No sprite, or the invalid sound, for a member with no entry.
    Value Get(E value) const { return List.ValueOr(value); }
    const std::pair<E, Value>& GetAtIndex(int index) const { return List.EntryAt(index); }

    Engine::OrderedMap<E, Value> List;
};

template <Engine::NamedEnum E>
using EnumSpriteScriptableT = EnumAssetTable<E, std::shared_ptr<Engine::Sprite>>;

/// One entry of a sprite table: the member and its sprite.
template <Engine::NamedEnum E>
using EnumSpriteInfo = std::pair<E, std::shared_ptr<Engine::Sprite>>;

template <Engine::NamedEnum E>
using EnumSoundScriptableT = EnumAssetTable<E, Presentation::SoundEvent>;

}  // namespace Studio::Core::Utility
