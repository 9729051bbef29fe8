// Saved dictionaries. The cloud database would take integer keys for a list, so numbers get a prefix such as "s".
#pragma once

#include "data/save/model/database_variable.h"
#include "engine/base/ordered_map.h"

namespace Studio::Data::Database {

class DatabaseDictionaryBase : public DatabaseObjectVariableBase {
public:
    using DatabaseObjectVariableBase::DatabaseObjectVariableBase;

    int Count() const { return static_cast<int>(InternalDictionary_.size()); }
    bool ContainsKey(const std::string& key) const { return InternalDictionary_.Contains(key); }
    std::vector<std::string> Keys() const;

    /// Disposes the value. False when the key is absent.
    bool Remove(std::string key);
    void Clear();

    void WriteTo(Json& json) const final;
    void ReadFrom(const Json& json, UnreadValues* unread) final;
    DatabaseNode* FindChild(std::string_view segment, std::vector<std::shared_ptr<DatabaseNode>>& keep) final;

protected:
    using Element = std::shared_ptr<DatabaseObjectVariableBase>;

    virtual Element CreateElement() const = 0;
    void AddElement(const std::string& key, const Element& value);

    Engine::OrderedMap<std::string, Element> InternalDictionary_;

private:
    void Place(const std::string& key, const Element& value);
};

/// `T` is a sub-record class or a `DatabaseObjectVariable`. Entries keep the order in which they were added or loaded.
template <class T>
class DatabaseObjectVariableDictionary final : public DatabaseDictionaryBase {
public:
    using DatabaseDictionaryBase::DatabaseDictionaryBase;

    /// Throws std::invalid_argument for a key that is present or reads as an integer.
    void Add(const std::string& key, const std::shared_ptr<T>& value) { AddElement(key, value); }

    template <class Variable = T>
    void AddAndWrap(const std::string& key, typename Variable::ValueType value) {
        const auto wrapper = std::make_shared<T>();
        wrapper->SetValue(std::move(value));
        Add(key, wrapper);
    }

    /// Null when the key is absent.
    std::shared_ptr<T> TryGetValue(const std::string& key) const {
        return std::static_pointer_cast<T>(InternalDictionary_.ValueOr(key));
    }

    /// Throws std::out_of_range when the key is absent.
    std::shared_ptr<T> operator[](const std::string& key) const {
        return std::static_pointer_cast<T>(InternalDictionary_.At(key));
    }

    /// Adds a fresh value when the key is absent.
    std::shared_ptr<T> GetOrAdd(const std::string& key) {
        if (!ContainsKey(key)) Add(key, std::make_shared<T>());
        return (*this)[key];
    }

    /// These two are copies, so a loop over them may change the dictionary.
    std::vector<std::pair<std::string, std::shared_ptr<T>>> Entries() const {
        std::vector<std::pair<std::string, std::shared_ptr<T>>> entries;
        for (const auto& [key, value] : InternalDictionary_)
            entries.emplace_back(key, std::static_pointer_cast<T>(value));
        return entries;
    }

    std::vector<std::shared_ptr<T>> Values() const {
        std::vector<std::shared_ptr<T>> values;
        for (const auto& entry : InternalDictionary_) values.push_back(std::static_pointer_cast<T>(entry.second));
        return values;
    }

private:
    Element CreateElement() const override { return std::make_shared<T>(); }
};

/// A dictionary of plain values.
template <class Value>
using DatabaseValueDictionary = DatabaseObjectVariableDictionary<DatabaseObjectVariable<Value>>;

}  // namespace Studio::Data::Database
