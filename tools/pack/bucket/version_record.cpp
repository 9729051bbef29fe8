/*
 * Collects the entries of the "versions" sources into one list and writes it as a plain file of
 * the universal bucket. Fields that an entry leaves out keep the defaults of `VersionSource`.
 */
#include "pack/bucket/version_record.h"

#include <nlohmann/json.hpp>

#include "app/game.h"
#include "core/startup/version_to_server.h"

namespace Pack {
namespace {

struct VersionSource {
    static void Describe(Engine::Type<VersionSource>& type) {
        type.Field("Environment", &VersionSource::Environment);
        type.Field("GCBucket", &VersionSource::GCBucket);
        type.Field("AddressableDataVersion", &VersionSource::AddressableDataVersion);
        type.Field("Header", &VersionSource::Header);
        type.Field("Message", &VersionSource::Message);
        type.Field("Analytics", &VersionSource::Analytics);
    }

    Studio::Core::OnlineEnvironment Environment = Studio::Core::OnlineEnvironment::LIVE;
    // Optional, so that an entry without a bucket can be told from one that names it; the default
    // is only known from the deployment's settings.
    std::optional<std::string> GCBucket;
    // The same constant names the folder that `Bucket` writes its built files to, so an entry that
    // sets another number points away from them.
    int AddressableDataVersion = Bucket::DataVersion;
    std::string Header;
    std::string Message;
    bool Analytics = false;
};

}  // namespace

void BuildVersionRecord(ContentBuild& build) {
    auto entries = nlohmann::ordered_json::array();
    for (const Engine::DataNode& file : build.TakeSources("versions")) {
        for (const auto& [version, source] : build.Read<Engine::OrderedMap<std::string, VersionSource>>(file)) {
            entries.push_back({{"Version", version == "Current" ? Korvex::Version() : version},
                               {"GCBucket", source.GCBucket.value_or(build.Bucket.Settings().ContentBucket)},
                               {"AddressableDataVersion", source.AddressableDataVersion},
                               {"Environment", Engine::EnumName(source.Environment)},
                               {"Header", source.Header},
                               {"Message", source.Message},
                               {"Analytics", source.Analytics}});
        }
    }
    // Without entries no record is written at all, rather than an empty one.
    if (entries.empty()) return;
    const nlohmann::ordered_json record = {{"VersionToServerData", entries}};
    build.Bucket.AddUniversal(Studio::Core::VersionToServerInfo::FileName, record.dump(2));
}

}  // namespace Pack
