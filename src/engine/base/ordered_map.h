// A small map that keeps insertion order, for whatever is walked.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {

/// A map that is walked in insertion order, so that a seed gives the same game everywhere. Keys need only `==`.
/// Look-up is a scan, and adding or removing invalidates references: for hundreds of keys that are never walked, use
/// std::unordered_map.
template <class Key, class Value>
class OrderedMap {
public:
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) : Entries_(entries) {}

    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    const Value* Find(const Key& key) const {
        for (const value_type& entry : Entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }

    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    Value& At(const Key& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }

    const Value& At(const Key& key) const {
        if (const Value* value = Find(key)) return *value;
        throw std::out_of_range("The key is not in the map");
    }

    Value ValueOr(const Key& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    Value& operator[](const Key& key) {
        Value* value = Find(key);
        return value ? *value : Entries_.emplace_back(key, Value()).second;
    }

    /// False, and no change, when the key is already there.
    bool TryAdd(Key key, Value value) {
        if (Contains(key)) return false;
        Entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    bool Remove(const Key& key) {
        const auto found = std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
        if (found == end()) return false;
        Entries_.erase(found);
        return true;
    }

    value_type& EntryAt(size_t index) { return Entries_.at(index); }
    const value_type& EntryAt(size_t index) const { return Entries_.at(index); }

    // Named as the standard containers do, so that ranges and loops accept the map.
    auto begin() { return Entries_.begin(); }
    auto end() { return Entries_.end(); }
    auto begin() const { return Entries_.begin(); }
    auto end() const { return Entries_.end(); }
    size_t size() const { return Entries_.size(); }
    bool empty() const { return Entries_.empty(); }
    void clear() { Entries_.clear(); }
    void reserve(size_t count) { Entries_.reserve(count); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> Entries_;
};

}  // namespace Engine
