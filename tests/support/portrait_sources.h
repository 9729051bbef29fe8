// The content's recipes for the pictures of people: the game keeps only the images they make, so the tests that ask
// what a picture shows read them from the content's sources.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/base/files.h"
#include "pack/content_build.h"
#include "pack/yaml.h"

namespace Testing {

/// Every `Portrait` entry of the content's sources, by its key, read once.
inline const std::map<std::string, Engine::DataNode>& PortraitSources() {
    static const std::map<std::string, Engine::DataNode> portraits = [] {
        std::map<std::string, Engine::DataNode> found;
        Pack::Report report;
        for (const std::filesystem::path& file : Pack::FilesBelow("content")) {
            if (file.extension() != ".yaml" || file.stem().has_extension()) continue;
            const Engine::DataNode document = Pack::ParseYaml(Engine::ReadFile(file).value(), file.string(), report);
            for (const Engine::DataNode& entry : document.Items) {
                if (entry.Class == "Portrait") found.emplace(entry.Key, entry);
            }
        }
        return found;
    }();
    return portraits;
}

}  // namespace Testing
