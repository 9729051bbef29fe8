// The version record and the hash manifest are downloaded before anything else.
#include "core/startup/version_to_server.h"
#include "data/content/loaders/remote_content_data_loader.h"
#include "data/content/serialisable_content_data_list.h"
#include "fuzz/fuzz_game.h"

using Studio::Data::IO::RemoteContentDataLoader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::LaunchGame();
    const std::string_view text = Fuzz::Text(data, size);
    try {
        (void)Studio::Core::VersionToServerInfo::Parse(text).GetServerAddressFromVersion("1.0.0");
    } catch (const std::exception&) {
    }
    using Hashes = Studio::Data::Framework::SerialisableContentDataList<RemoteContentDataLoader::FileHashInfo>;
    (void)Hashes::FromJson(text, "hashes.json");
    return 0;
}
