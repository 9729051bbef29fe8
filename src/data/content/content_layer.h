#pragma once

#include "data/content/i_content_layer.h"
#include "engine/scene/component.h"

namespace Studio::Data::Content {

/// Owns the content tables. It lives in the first scene.
class ContentLayerBase : public Engine::Component, public IContentLayer {
public:
    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return Initialised_; }
    const Tables& ContentTables() const override { return ContentTables_; }

protected:
    /// The table can be seen, not yet loaded, as soon as this is called.
    Engine::Task<> LoadContentTable(std::type_index kind, std::shared_ptr<ContentTableBase> table, std::string path);

    /// Only reports ids that two tables share.
    void VerifyHashIDs() const;

private:
    Engine::AsyncManualResetEvent Initialised_;
    Tables ContentTables_;
};

}  // namespace Studio::Data::Content

namespace Korvex::Content {

/// One of the game's content tables.
struct TableKind {
    /// Within the bucket.
    std::string Path() const { return "content/" + std::string(Name) + "_content_table.json"; }

    std::string_view Name;
    std::type_index Record;
    /// The item that the records stand for.
    int ItemType;
    std::shared_ptr<Studio::Data::Content::ContentTableBase> (*Create)();
};

/// In the order in which they are loaded and searched.
std::span<const TableKind> TableKinds();

class ContentLayer final : public Studio::Data::Content::ContentLayerBase {
public:
    Engine::Task<> InitialiseAsync() override;
    int GetGameObjectTypeFromContent(const Studio::Data::Content::ContentDataObject* record) const override;
    std::optional<std::type_index> GetContentTypeFromGameObjectType(int type) const override;

private:
    Engine::Task<> ApplyCohortData();
};

}  // namespace Korvex::Content
