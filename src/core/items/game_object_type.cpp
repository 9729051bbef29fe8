/*
 * Keeps the item kinds in one compile-time table and searches it from the start for each lookup by
 * id or name. Unknown input is survivable: a lookup by id falls back to the invalid kind in the
 * first row, and one by name logs an error and gives that kind's id. Reading a name from content
 * is stricter and reports an error to the reader.
 */
#include "core/items/game_object_type.h"

#include "core/studio_debug.h"
#include "engine/reflect/reader.h"

namespace Studio::Core {
namespace {

using Korvex::Quality;

// Id, name and whether the kind is a reward come from the type itself, so a row states only its
// quality, and OneStar when it states none.
template <class Kind>
constexpr ItemKind KindOf(Quality quality = Quality::OneStar) {
    return {Kind::TypeID, Kind::Name, std::derived_from<Kind, IRewardType>, quality};
}

// The invalid kind must stay first, because GetTypeFromTypeID returns row 0 for an unknown id.
constexpr ItemKind AllKinds[] = {
    KindOf<InvalidGameObjectType>(),
    KindOf<IgnoreGameObjectType>(),
    KindOf<AdGameObjectType>(),
    KindOf<FreeGameObjectType>(),
    KindOf<SoftCurrencyGameObjectType>(),
    KindOf<HardCurrencyGameObjectType>(Quality::ThreeStar),
    KindOf<XPGameObjectType>(),
    KindOf<HeroAshesGameObjectType>(Quality::TwoStar),
    KindOf<SoulStoneGameObjectType>(Quality::FiveStar),
    KindOf<IronGameObjectType>(Quality::TwoStar),
    KindOf<MithrilGameObjectType>(Quality::ThreeStar),
    KindOf<ScrollsGameObjectType>(Quality::ThreeStar),
    KindOf<MapRefreshTicketGameObjectType>(Quality::FourStar),
    KindOf<GachaContractGameObjectType>(),
    KindOf<EssenceGameObjectType>(Quality::TwoStar),
    KindOf<HeroShardGameObjectType>(),
    KindOf<FactionBadgeGameObjectType>(),
    KindOf<TrinketGameObjectType>(),
};

static_assert(std::ranges::all_of(AllKinds,
                                  [](const ItemKind& kind) {
                                      // The count includes the row's own entry, so 1 means unique;
                                      // a repeated id counts 2 and stops the build.
                                      return std::ranges::count(AllKinds, kind.TypeID, &ItemKind::TypeID) == 1;
                                  }),
              "Two item kinds have the same id");

const ItemKind* FindByName(std::string_view name) {
    const ItemKind* found = std::ranges::find(AllKinds, name, &ItemKind::Name);
    return found == std::end(AllKinds) ? nullptr : found;
}

}  // namespace

namespace GameObjectTypeManager {

std::span<const ItemKind> Kinds() {
    return AllKinds;
}

const ItemKind& GetTypeFromTypeID(int typeID) {
    const ItemKind* found = std::ranges::find(AllKinds, typeID, &ItemKind::TypeID);
    return found == std::end(AllKinds) ? AllKinds[0] : *found;
}

int GetTypeIDFromTypeName(std::string_view name) {
    if (const ItemKind* kind = FindByName(name)) return kind->TypeID;
    StudioDebug::LogError("Invalid type name passed to GetTypeIDFromTypeName: {}", name);
    return InvalidGameObjectType::TypeID;
}

std::string GetTypeNameFromTypeID(int hash) {
    const ItemKind& kind = GetTypeFromTypeID(hash);
    // The fallback row carries a different id from the one asked for, which reveals an unknown id.
    // Asking for the invalid kind's own id logs nothing.
    if (kind.TypeID != hash) StudioDebug::LogError("Invalid type name passed to GetTypeNameFromTypeID: {}", hash);
    return std::string(kind.Name);
}

std::vector<int> GetCostTypes() {
    return {SoftCurrencyGameObjectType::TypeID, HardCurrencyGameObjectType::TypeID, FreeGameObjectType::TypeID,
            AdGameObjectType::TypeID};
}

bool IsCurrency(int typeID) {
    // Not the same set as GetCostTypes: map refresh tickets count here, while free and ad do not.
    return typeID == SoftCurrencyGameObjectType::TypeID || typeID == HardCurrencyGameObjectType::TypeID ||
           typeID == MapRefreshTicketGameObjectType::TypeID;
}

}  // namespace GameObjectTypeManager

Quality ProjectGameObjectTypes::GetQualityForType(int typeID) {
    // An unknown id gets the quality of the invalid kind, OneStar.
    return GameObjectTypeManager::GetTypeFromTypeID(typeID).Quality;
}

void GameObjectTypeName::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    const ItemKind* kind = FindByName(node.Text);
    // An unknown name returns before the assignment, so TypeID keeps its earlier value.
    if (!kind) return reader.Error(node, fmt::format("'{}' is not a kind of item", node.Text));
    TypeID = kind->TypeID;
}

}  // namespace Studio::Core
