// The version record and the manifests of the bucket: of hashes, of a table's files and of the asset bundles. They
// are read before anything else, and the names in them are fetched, so each name must stay inside the bucket.
#include "core/core_manager.h"
#include "core/startup/version_to_server.h"
#include "data/content/bundles/bundle_loader.h"
#include "data/content/loaders/remote_content_data_loader.h"
#include "data/content/serialisable_content_data_list.h"
#include "data/content/tables/data_table_rows.h"
#include "engine/base/files.h"
#include "fuzz/fuzz_game.h"

using namespace Studio::Data;
using IO::RemoteContentDataLoader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::LaunchGame();
    const std::string_view text = Fuzz::Text(data, size);
    try {
        if (const auto entry = Studio::Core::VersionToServerInfo::Parse(text).GetServerAddressFromVersion("1.0.0")) {
            if (!entry->GCBucket.empty() && !Engine::StaysInside(entry->GCBucket, true)) __builtin_trap();
        }
    } catch (const std::exception&) {
    }
    (void)Framework::SerialisableContentDataList<RemoteContentDataLoader::FileHashInfo>::FromJson(text, "hashes.json");
    (void)Framework::SerialisableContentDataList<Framework::ManifestFileHashInfo>::FromJson(text, "manifest");

    static const bool bucketIsKnown = [] {
        Studio::Core::CoreManager::SetVersionToServer({.GCBucket = "bucket"});
        return true;
    }();
    (void)bucketIsKnown;
    Content::RemoteBundleLoader bundles;
    bundles.BundleInfoLoaded(std::string(text));
    for (const auto& [name, info] : bundles.AssetBundleMetaData) {
        const std::string address =
            bundles.GetAssetBundlePath(info.NameHash, Content::AssetBundleLoadType::ForceRemote);
        if (!address.empty() && !Engine::StaysInside(info.NameHash)) __builtin_trap();
    }
    return 0;
}
