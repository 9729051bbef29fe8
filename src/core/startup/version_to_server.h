// The version record: which environment and content serve each version of the app.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/online_environment.h"

namespace Studio::Core {

struct VersionToServerEntry {
    std::string Version;
    std::string Address;
    int Port = 0;
    std::string GCBucket;
    int TermsVersion = 1;
    /// The folder of this version's built files in the bucket.
    int AddressableDataVersion = 0;
    std::string Environment = "LIVE";
    std::string Header;
    /// When there is one, start-up stops and shows it.
    std::string Message;
    bool Analytics = false;

    /// Worked out from `Environment` when the entry is chosen.
    OnlineEnvironment Env = OnlineEnvironment::LIVE;
};

struct VersionToServerInfo {
    static constexpr const char* FileName = "version_to_server.json";

    /// Throws a std::exception when the text is not a version record.
    static VersionToServerInfo Parse(std::string_view json);

    /// The first entry for exactly that version. Throws std::runtime_error when it names a bucket that is no bucket.
    std::optional<VersionToServerEntry> GetServerAddressFromVersion(std::string_view version) const;

    std::vector<VersionToServerEntry> VersionToServerData;
};

}  // namespace Studio::Core
