// Reading downloaded JSON into described structs. Unknown members are ignored, and missing or null ones keep their
// defaults.
#pragma once

#include "engine/reflect/type.h"

namespace Engine {

/// Logs an error that names the file, and gives nothing, when the text is not JSON.
std::optional<DataNode> ParseJson(std::string_view text, const std::string& fileName);

/// Logs what is wrong, and gives nothing, when a member has the wrong type.
template <class T>
std::optional<T> ReadLeniently(const DataNode& node) {
    T value{};
    Reader reader;
    reader.Lenient = true;
    ReadValue(value, node, reader);
    return reader.Failed() ? std::nullopt : std::optional<T>(std::move(value));
}

/// The rows of a list that can be read; the others are logged and left out.
template <class T>
std::vector<T> ReadRows(const DataNode& list) {
    std::vector<T> rows;
    if (!list.IsList() && !list.IsNull()) Reader().Error(list, "expected a list of rows");
    for (size_t index = 0; list.IsList() && index < list.Items.size(); ++index) {
        if (std::optional<T> row = ReadLeniently<T>(list.Items[index])) rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace Engine
