/*
 * Reads the version record from JSON and picks the entry that serves one version of the app. Parse
 * fills the list, and any JSON error in it comes out as a std::runtime_error that names the file.
 * Environment and bucket names are examined later, when an entry is chosen, so a bad bucket stops
 * just the version that uses it.
 */
#include "core/startup/version_to_server.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"

namespace Studio::Core {
namespace {

template <class T>
void ReadMember(const nlohmann::json& entry, const char* name, T& value) {
    // A missing or null member keeps the entry's default, such as 1 for TermsVersion; text where a
    // number belongs throws, which fails the whole record.
    if (const auto found = entry.find(name); found != entry.end() && !found->is_null()) found->get_to(value);
}

VersionToServerEntry ReadEntry(const nlohmann::json& json) {
    VersionToServerEntry entry;
    ReadMember(json, "Version", entry.Version);
    ReadMember(json, "Address", entry.Address);
    ReadMember(json, "Port", entry.Port);
    ReadMember(json, "GCBucket", entry.GCBucket);
    ReadMember(json, "TermsVersion", entry.TermsVersion);
    ReadMember(json, "AddressableDataVersion", entry.AddressableDataVersion);
    ReadMember(json, "Environment", entry.Environment);
    ReadMember(json, "Header", entry.Header);
    ReadMember(json, "Message", entry.Message);
    ReadMember(json, "Analytics", entry.Analytics);
    return entry;
}

}  // namespace

VersionToServerInfo VersionToServerInfo::Parse(std::string_view json) {
    try {
        const nlohmann::json document = nlohmann::json::parse(json);
        VersionToServerInfo info;
        // A missing list throws in at, and one that is no array in get_ref, so neither passes for
        // an empty record.
        for (const nlohmann::json& entry :
             document.at("VersionToServerData").get_ref<const nlohmann::json::array_t&>()) {
            info.VersionToServerData.push_back(ReadEntry(entry));
        }
        return info;
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(fmt::format("the version record {} is damaged: {}", FileName, error.what()));
    }
}

std::optional<VersionToServerEntry> VersionToServerInfo::GetServerAddressFromVersion(std::string_view version) const {
    // Each entry is a copy, so setting Env below leaves the parsed list unchanged.
    for (VersionToServerEntry entry : VersionToServerData) {
        if (entry.Version != version) continue;
        // A name that is no member of OnlineEnvironment counts as LIVE.
        entry.Env = Engine::ParseEnum<OnlineEnvironment>(entry.Environment).value_or(OnlineEnvironment::LIVE);
        // Every download's address starts with the bucket, so a name that leaves it would open files elsewhere.
        if (!entry.GCBucket.empty() && !Engine::StaysInside(entry.GCBucket, true)) {
            throw std::runtime_error(fmt::format("the version record {} names the bucket '{}', which is no bucket",
                                                 FileName, entry.GCBucket));
        }
        return entry;
    }
    return std::nullopt;
}

}  // namespace Studio::Core
