#pragma once

#include <typeindex>

#include "data/content/records/content_data_object.h"
#include "engine/reflect/json_reading.h"

namespace Studio::Data::Content {

/// The player's group in one experiment.
struct CohortMembership {
    std::string CohortName;
    std::string CohortValue;
};

/// The records of one kind, by hash id and in file order. Owned by the content layer. It hands out only copies.
class ContentTableBase : public Engine::Object {
public:
    using Record = std::shared_ptr<ContentDataObject>;

    bool IsLoaded() const { return IsLoaded_; }

    /// Always ends with the table loaded: what cannot be read or prepared is logged and left out.
    Engine::Task<> LoadContentData(std::string dataPath);

    /// Swaps in the override rows that match the player's groups, and drops the others.
    void ApplyCohortData(std::span<const CohortMembership> cohorts);

    std::vector<int> HashIDs() const;
    bool Contains(int hashID) const { return ContentData.Contains(hashID); }

    /// A fresh copy; null for an unknown id.
    Record GetDataObject(int hashID) const;

    /// Does nothing for an unknown id. `record` is of the table's kind.
    void OverwriteData(int hashID, const ContentDataObject& record);

    /// Null, and the reader is told why, when the row is not a record of the table's kind.
    virtual Record ReadRow(const Engine::DataNode& row, Engine::Reader& reader) const = 0;

protected:
    virtual Record Copy(const ContentDataObject& record) const = 0;
    virtual void PostLoad() {}

private:
    /// The overrides of one id. All belong to the experiment that the first of them names.
    struct ContentCohortWrapper {
        std::string CohortName;
        std::vector<Record> Overrides;
    };

    Engine::Task<> PopulateTableInternal(std::string dataString, std::string dataPath);
    Engine::Task<Record> PrepareRowAsync(Engine::DataNode row);
    void Store(Record record, const std::string& dataPath);

    Engine::OrderedMap<int, Record> ContentData;
    Engine::OrderedMap<int, ContentCohortWrapper> CohortData;
    bool IsLoaded_ = false;
};

template <std::derived_from<ContentDataObject> T>
class ContentTable : public ContentTableBase {
public:
    Record ReadRow(const Engine::DataNode& row, Engine::Reader& reader) const override {
        auto record = std::make_shared<T>();
        Engine::ReadValue(*record, row, reader);
        return reader.Failed() ? nullptr : record;
    }

private:
    Record Copy(const ContentDataObject& record) const override {
        return std::make_shared<T>(dynamic_cast<const T&>(record));
    }
};

}  // namespace Studio::Data::Content
