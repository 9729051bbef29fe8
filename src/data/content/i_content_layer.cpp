/*
 * Resolves references, which are a kind and an id, against the tables of the current content
 * layer. Nothing is cached here, so each call sees the tables as they are then.
 */
#include "data/content/i_content_layer.h"

#include "core/core_manager.h"
#include "data/content/tables/content_table.h"

namespace Studio::Data::Content {

std::shared_ptr<ContentDataObject> ContentDataRefBase::GetBaseContentDataObject() const {
    const IContentLayer* layer = Core::CoreManager::ContentLayer();
    // Null also stands for a missing layer, but a kind without a table makes `At` throw.
    return layer ? layer->ContentTables().At(Kind_)->GetDataObject(HashID_) : nullptr;
}

void ContentDataRefBase::OverwriteWith(const ContentDataObject& record) const {
    if (IContentLayer* layer = Core::CoreManager::ContentLayer())
        layer->ContentTables().At(Kind_)->OverwriteData(HashID_, record);
}

std::vector<ContentDataRefBase> IContentLayer::GetBaseDataList(std::type_index kind) const {
    std::vector<ContentDataRefBase> refs;
    if (const auto* table = ContentTables().Find(kind)) {
        for (const int hashID : (*table)->HashIDs()) refs.emplace_back(kind, hashID);
    }
    return refs;
}

std::optional<ContentDataRefBase> IContentLayer::GetDataRefBase(int hashID) const {
    // Goes through the tables in map order, so an id that two tables share gives the earlier one.
    for (const auto& [kind, table] : ContentTables()) {
        if (table->Contains(hashID)) return ContentDataRefBase(kind, hashID);
    }
    return std::nullopt;
}

std::optional<ContentDataRefBase> IContentLayer::GetDataRefBase(std::string_view id) const {
    return GetDataRefBase(Core::CoreUtilities::To32BitFnv1aHash(id));
}

Engine::Task<> IContentLayer::AwaitTable(std::type_index kind) const {
    return Engine::WaitUntil([layer = Engine::Ref<const IContentLayer>(this), kind] {
        // `Find`, because the table may not be registered yet and `At` would throw. A registered
        // table may still be loading, hence the second test.
        const auto* table = layer->ContentTables().Find(kind);
        return table && (*table)->IsLoaded();
    });
}

bool IContentLayer::Holds(std::type_index kind, int hashID) const {
    return ContentTables().At(kind)->Contains(hashID);
}

}  // namespace Studio::Data::Content
