#pragma once

#include "core/core_extensions.h"
#include "engine/reflect/json_reading.h"

namespace Studio::Data::Framework {

/// The shape of most list files: {"DataList": [...]}.
template <class T>
struct SerialisableContentDataList {
    /// Whatever cannot be read is logged, with the file's name, and left out.
    static SerialisableContentDataList FromJson(std::string_view text, const std::string& fileName) {
        const std::optional<Engine::DataNode> file = Engine::ParseJson(text, fileName);
        if (!file || !Engine::Reader().ExpectMap(*file)) return {};
        return {Engine::ReadRows<T>((*file)["DataList"])};
    }

    void Add(T item) { DataList.push_back(std::move(item)); }
    void AddRange(std::span<const T> items) { DataList.insert(DataList.end(), items.begin(), items.end()); }
    bool AddUnique(const T& item) { return Core::CoreExtensions::AddUnique(DataList, item); }

    std::vector<T> DataList;
};

}  // namespace Studio::Data::Framework
