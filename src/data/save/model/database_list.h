// Saved lists. An element's slot is its place in the cloud database, so nothing is inserted or shifted: a removal
// moves the last element into the gap. Collect first and remove afterwards.
#pragma once

#include "data/save/model/database_variable.h"

namespace Studio::Data::Database {

class DatabaseListBase : public DatabaseObjectVariableBase {
public:
    using DatabaseObjectVariableBase::DatabaseObjectVariableBase;

    /// The number of slots, empty ones included. A removal leaves an empty slot at the end.
    int Count() const { return static_cast<int>(InternalList_.size()); }
    int OccupiedCount() const;

    /// -1 when the node is not in the list.
    int IndexOf(const DatabaseObjectVariableBase& item) const;
    bool Contains(const DatabaseObjectVariableBase& item) const { return IndexOf(item) >= 0; }

    /// Disposes the element. False, and no change, when it is not in the list.
    bool Remove(const DatabaseObjectVariableBase& item);
    void RemoveAt(int index);
    void Clear();

    /// Only logs an error.
    void Insert(int index, const DatabaseObjectVariableBase& item) const;

    void WriteTo(Json& json) const final;
    void ReadFrom(const Json& json, UnreadValues* unread) final;
    DatabaseNode* FindChild(std::string_view segment, std::vector<std::shared_ptr<DatabaseNode>>& keep) final;

protected:
    using Element = std::shared_ptr<DatabaseObjectVariableBase>;

    virtual Element CreateElement() const = 0;
    void AddElement(const Element& item);

    /// The first occupied slot at or after `index`, or else `Count`.
    int NextOccupied(int index) const;

    std::vector<Element> InternalList_;

private:
    void Place(const Element& item, int index);
    void Load(const Json& json, int index, UnreadValues* unread);
};

/// `T` is a sub-record class or a `DatabaseObjectVariable`. A loop over the list passes over its empty slots.
template <class T>
class DatabaseVariableList final : public DatabaseListBase {
public:
    class Enumerator {
    public:
        using value_type = std::shared_ptr<T>;
        using difference_type = std::ptrdiff_t;

        value_type operator*() const { return (*List)[Index]; }
        Enumerator& operator++() {
            Index = List->NextOccupied(Index + 1);
            return *this;
        }
        Enumerator operator++(int) { return std::exchange(*this, ++Enumerator(*this)); }
        bool operator==(const Enumerator&) const = default;
        bool operator==(std::default_sentinel_t) const { return Index >= List->Count(); }

        const DatabaseVariableList* List = nullptr;
        int Index = 0;
    };

    using DatabaseListBase::DatabaseListBase;

    /// Into the first empty slot. Fill a new element first: it is then saved as one change.
    void Add(const std::shared_ptr<T>& item) { AddElement(item); }

    template <class Variable = T>
    void AddAndWrap(typename Variable::ValueType value) {
        const auto wrapper = std::make_shared<T>();
        wrapper->SetValue(std::move(value));
        Add(wrapper);
    }

    template <class Variable = T>
    bool ContainsValue(const typename Variable::ValueType& value) const {
        return Find([&](const T& item) { return item.Value() == value; }) != nullptr;
    }

    /// Null for an empty slot.
    std::shared_ptr<T> operator[](int index) const { return std::static_pointer_cast<T>(InternalList_.at(index)); }

    /// The first element for which `match(const T&)` holds, or null.
    template <class Match>
    std::shared_ptr<T> Find(Match match) const {
        for (const std::shared_ptr<T>& item : *this) {
            if (match(*item)) return item;
        }
        return nullptr;
    }

    /// The elements as they are now, for a loop that changes the list.
    std::vector<std::shared_ptr<T>> ToVector() const {
        std::vector<std::shared_ptr<T>> items;
        for (const std::shared_ptr<T>& item : *this) items.push_back(item);
        return items;
    }

    Enumerator begin() const { return {this, NextOccupied(0)}; }
    std::default_sentinel_t end() const { return {}; }

private:
    Element CreateElement() const override { return std::make_shared<T>(); }
};

/// A list of plain values.
template <class Value>
using DatabaseValueList = DatabaseVariableList<DatabaseObjectVariable<Value>>;

}  // namespace Studio::Data::Database
