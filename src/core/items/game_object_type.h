// The kinds of thing that a player can hold or pay with. A kind's type id, such as `IronGameObjectType::TypeID`, is
// the hash of its class name. Saves and tables store the id, so a kind can never be renamed.
#pragma once

#include <span>
#include <vector>

#include "core/core_utilities.h"
#include "core/items/quality.h"

namespace Engine {
struct DataNode;
class Reader;
}  // namespace Engine

namespace Studio::Core {

struct GameObjectTypeBase {};

template <class T>
struct GameObjectType : GameObjectTypeBase {};

/// Marks the materials that rolls and rewards give out.
struct IRewardType {};

#define STUDIO_ITEM_KIND(Kind, ...)                                                                 \
    struct Kind##GameObjectType : GameObjectType<Kind##GameObjectType> __VA_OPT__(, ) __VA_ARGS__ { \
        static constexpr std::string_view Name = #Kind;                                             \
        static constexpr int TypeID = CoreUtilities::To32BitFnv1aHash(#Kind "GameObjectType");      \
    }

STUDIO_ITEM_KIND(Invalid);
/// A reward entry that is skipped.
STUDIO_ITEM_KIND(Ignore);
/// This and `Free` are prices of shop offers.
STUDIO_ITEM_KIND(Ad);
STUDIO_ITEM_KIND(Free);
STUDIO_ITEM_KIND(SoftCurrency);
STUDIO_ITEM_KIND(HardCurrency);
STUDIO_ITEM_KIND(XP, IRewardType);
STUDIO_ITEM_KIND(HeroAshes, IRewardType);
STUDIO_ITEM_KIND(SoulStone, IRewardType);
STUDIO_ITEM_KIND(Iron, IRewardType);
STUDIO_ITEM_KIND(Mithril, IRewardType);
STUDIO_ITEM_KIND(Scrolls, IRewardType);
STUDIO_ITEM_KIND(MapRefreshTicket, IRewardType);
STUDIO_ITEM_KIND(GachaContract, IRewardType);
STUDIO_ITEM_KIND(Essence, IRewardType);
STUDIO_ITEM_KIND(HeroShard, IRewardType);
STUDIO_ITEM_KIND(FactionBadge);
STUDIO_ITEM_KIND(Trinket);

#undef STUDIO_ITEM_KIND

/// A kind as a value.
struct ItemKind {
    int TypeID;
    /// Such as "SoftCurrency".
    std::string_view Name;
    bool IsRewardType;
    Korvex::Quality Quality;
};

namespace GameObjectTypeManager {

std::span<const ItemKind> Kinds();

/// An unknown id gives the kind `Invalid`, without a message.
const ItemKind& GetTypeFromTypeID(int typeID);

template <std::derived_from<GameObjectTypeBase> Kind>
constexpr int GetTypeIDFromType() {
    return Kind::TypeID;
}

/// These two log an error and answer for `Invalid` when the kind is unknown.
int GetTypeIDFromTypeName(std::string_view name);
std::string GetTypeNameFromTypeID(int hash);

std::vector<int> GetCostTypes();

/// Whether the save holds this kind as a currency rather than as an item.
bool IsCurrency(int typeID);

}  // namespace GameObjectTypeManager

namespace ProjectGameObjectTypes {
Korvex::Quality GetQualityForType(int typeID);
}

/// A field that holds a type id and is authored as the kind's name.
struct GameObjectTypeName {
    void Read(const Engine::DataNode& node, Engine::Reader& reader);
    operator int() const { return TypeID; }

    int TypeID = InvalidGameObjectType::TypeID;
};

}  // namespace Studio::Core
