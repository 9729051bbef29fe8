// The rows and the manifest of the tables that are spread over several data files.
#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"

namespace Studio::Data::Framework {

struct DataTableEntryBase {
    static void Describe(Engine::Type<DataTableEntryBase>& type);

    /// The row's key within its file.
    int PID = 0;
};

struct ManifestFileHashInfo {
    /// Loaded at start.
    static constexpr const char* PersistentGroup = "Persistent";
    /// Read, unenciphered, from the device's data folder.
    static constexpr const char* InitialGroup = "Initial";

    static void Describe(Engine::Type<ManifestFileHashInfo>& type);

    /// The file's name without its folders and extension.
    std::string SubTableName() const;
    bool operator==(const ManifestFileHashInfo&) const = default;

    std::string Filename;
    std::string Group = "Default";
    std::vector<int> PIDs;
    std::string Hash;
};

}  // namespace Studio::Data::Framework
