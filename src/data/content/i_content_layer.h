// Typed content records by id. A scene service, reached as `CoreManager::ContentLayer`.
#pragma once

#include <typeindex>

#include "data/content/records/content_data_object.h"
#include "engine/async/signals.h"
#include "engine/base/ordered_map.h"

namespace Studio::Data::Content {

class ContentTableBase;

/// Names a record and holds none, so it stays valid across overrides and overwrites.
class ContentDataRefBase {
public:
    ContentDataRefBase(std::type_index kind, int hashID) : Kind_(kind), HashID_(hashID) {}

    int HashID() const { return HashID_; }
    std::type_index Kind() const { return Kind_; }

    /// A fresh copy of the record; null when its table has none of that id.
    std::shared_ptr<ContentDataObject> GetBaseContentDataObject() const;

    bool operator==(const ContentDataRefBase&) const = default;

protected:
    void OverwriteWith(const ContentDataObject& record) const;

private:
    std::type_index Kind_;
    int HashID_;
};

template <class T>
class ContentDataRef : public ContentDataRefBase {
public:
    explicit ContentDataRef(int hashID = 0) : ContentDataRefBase(typeid(T), hashID) {}

    std::shared_ptr<T> Get() const { return std::static_pointer_cast<T>(GetBaseContentDataObject()); }

    /// The table's record becomes a copy of `record`.
    void Overwrite(const T& record) const { OverwriteWith(record); }
};

/// Asking for a record of a kind that has no table throws std::out_of_range.
class IContentLayer {
public:
    using Tables = Engine::OrderedMap<std::type_index, std::shared_ptr<ContentTableBase>>;

    virtual ~IContentLayer() = default;

    /// Set once the tables are loaded and the player's cohort overrides are in force.
    virtual Engine::AsyncManualResetEvent& InitialisedWaitHandle() = 0;
    virtual Engine::Task<> InitialiseAsync() = 0;
    virtual const Tables& ContentTables() const = 0;

    /// The item type id that the record stands for; that of `Invalid` for null and for kinds that are no item.
    virtual int GetGameObjectTypeFromContent(const ContentDataObject* record) const = 0;
    virtual std::optional<std::type_index> GetContentTypeFromGameObjectType(int type) const = 0;

    template <class U>
    Engine::Task<> AwaitTable() const {
        return AwaitTable(typeid(U));
    }

    /// Every record of the kind, in file order; none when it has no table.
    std::vector<ContentDataRefBase> GetBaseDataList(std::type_index kind) const;

    template <class U>
    Engine::OrderedMap<int, ContentDataRef<U>> GetTableContents() const {
        Engine::OrderedMap<int, ContentDataRef<U>> contents;
        for (const auto& ref : GetBaseDataList(typeid(U)))
            contents.TryAdd(ref.HashID(), ContentDataRef<U>(ref.HashID()));
        return contents;
    }

    template <class U>
    std::optional<ContentDataRef<U>> GetDataRef(int hashID) const {
        return Holds(typeid(U), hashID) ? std::optional(ContentDataRef<U>(hashID)) : std::nullopt;
    }

    template <class U>
    std::optional<ContentDataRef<U>> GetDataRef(std::string_view id) const {
        return GetDataRef<U>(Core::CoreUtilities::To32BitFnv1aHash(id));
    }

    /// From the first table that holds the id.
    std::optional<ContentDataRefBase> GetDataRefBase(int hashID) const;
    std::optional<ContentDataRefBase> GetDataRefBase(std::string_view id) const;

    template <class U>
    std::shared_ptr<U> GetDataObject(int hashID) const {
        return ContentDataRef<U>(hashID).Get();
    }

    template <class U>
    void OverwriteDataObject(int hashID, const U& record) {
        ContentDataRef<U>(hashID).Overwrite(record);
    }

private:
    Engine::Task<> AwaitTable(std::type_index kind) const;
    bool Holds(std::type_index kind, int hashID) const;
};

}  // namespace Studio::Data::Content
