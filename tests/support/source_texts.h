// The game's own texts read straight from their sources, for tests that load a battle alone, without the start-up that
// downloads their table, and still draw words at their real lengths.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "engine/base/files.h"
#include "pack/yaml.h"

namespace Testing {

/// Every text of `content`, by key, in each language in the order of their columns: English, German, Spanish.
inline std::array<std::map<std::string, std::string>, 3> SourceTexts() {
    std::array<std::map<std::string, std::string>, 3> texts;
    Pack::Report report;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("content")) {
        if (!entry.path().string().ends_with(".texts.yaml")) continue;
        const Engine::DataNode rows =
            Pack::ParseYaml(Engine::ReadFile(entry.path()).value_or(""), entry.path().string(), report);
        for (const Engine::DataNode& row : rows.Items) {
            const auto columns = row.AsList();
            for (size_t column = 0; column < std::min(columns.size(), texts.size()); ++column)
                texts[column][row.Key] = columns[column].Text;
        }
    }
    return texts;
}

}  // namespace Testing
