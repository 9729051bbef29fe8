// Authored data as the reader takes it in, each piece with the place where it was written.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A place in an authored file.
struct SourcePlace {
    /// "file:line".
    std::string ToString() const;

    std::shared_ptr<const std::string> File;
    int Line = 0;
};

/// A piece of authored data: nothing, a scalar, a list or an ordered map. A scalar stays text until a field reads it,
/// so its meaning is decided by the field's type. Every node remembers where it was written.
struct DataNode {
    enum class Shape : uint8_t { Null, Scalar, List, Map };

    static DataNode Scalar(std::string text, SourcePlace place = {});
    static DataNode List(SourcePlace place = {});
    static DataNode Map(std::string className = {}, SourcePlace place = {});

    bool IsNull() const { return Kind == Shape::Null; }
    bool IsScalar() const { return Kind == Shape::Scalar; }
    bool IsList() const { return Kind == Shape::List; }
    bool IsMap() const { return Kind == Shape::Map; }

    const DataNode* Find(std::string_view key) const;
    DataNode* Find(std::string_view key);

    /// A null node when the key is missing.
    const DataNode& operator[](std::string_view key) const;

    /// Replaces or appends a map's entry. A value with no place of its own takes the map's.
    DataNode& Set(std::string key, DataNode value);
    DataNode& Set(std::string key, std::string text) { return Set(std::move(key), Scalar(std::move(text))); }
    DataNode& Add(DataNode item);

    /// Takes an entry out of a map; a null node when the key is missing.
    DataNode Take(std::string_view key);

    /// A list's items; any other node stands for a list of just itself, and null for an empty one.
    std::span<const DataNode> AsList() const;

    /// The packed form. `Decode` throws std::runtime_error on damaged bytes.
    std::string Encode() const;
    static DataNode Decode(std::string_view bytes);

    Shape Kind = Shape::Null;
    /// A quoted scalar is text even where it looks like a number.
    bool Quoted = false;
    /// The node's name in the map that holds it.
    std::string Key;
    /// The class named by the node's "!Tag".
    std::string Class;
    std::string Text;
    std::vector<DataNode> Items;
    SourcePlace Place;
};

}  // namespace Engine
