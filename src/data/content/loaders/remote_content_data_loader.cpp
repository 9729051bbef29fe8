/*
 * Fetches named data files and hands back text, BSON objects or sprites, reusing a copy on the
 * device where a hash vouches for it. Start-up waits for connectivity, reads the JSON manifest and
 * then the BSON one into a single hash list, and then sets the ready event. An encrypted or BSON
 * read looks its name up in that list, fills an empty cache from the shipped copy, and accepts the
 * cached file when its MD5 equals the listed hash; otherwise it downloads. Plain JSON and pictures
 * bypass the cache. A separate timed check compares bucket names and raises a flag.
 */
#include "data/content/loaders/remote_content_data_loader.h"

#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "core/retry.h"
#include "core/time/timer_manager.h"
#include "data/content/encryption.h"
#include "data/content/serialisable_content_data_list.h"
#include "engine/application/application.h"
#include "engine/base/files.h"
#include "engine/render/resources/texture.h"
#include "platform/cloud/downloader.h"
#include "platform/crypto.h"
#include "platform/deployment.h"
#include "platform/services.h"

namespace Studio::Data::IO {
namespace {

using Core::CoreManager;
using Engine::Task;
using Platform::Crypto::Md5Hex;

// Counted from the end of one look to the start of the next, so a slow download lengthens the
// period.
constexpr double BucketPollSeconds = 60;

/// Outside data names the bucket and the files, so each name is checked before it is joined to the address.
bool IsFetchable(const std::string& name, bool useUniversalFolder) {
    const std::string bucket = useUniversalFolder ? CoreManager::GCUniversalBucketName() : CoreManager::GCBucketName();
    if (Engine::StaysInside(bucket, true) && Engine::StaysInside(name)) return true;
    Core::StudioDebug::LogError("The data file {} of the bucket {} would lead out of the bucket, and is not fetched",
                                name, bucket);
    return false;
}

// The universal bucket holds its files directly under its name, while the ordinary one keeps them
// by data version. Bucket "b", version "7" and name "a.json" give "b/7/BuiltFiles/a.json" after
// the endpoint. No separator is added behind the endpoint, so it has to bring its own.
std::string AddressOf(const std::string& name, bool useUniversalFolder) {
    const std::string folder = useUniversalFolder ? CoreManager::GCUniversalBucketName()
                                                  : fmt::format("{}/{}/BuiltFiles", CoreManager::GCBucketName(),
                                                                CoreManager::AddressableDataVersion());
    return Core::CoreExtensions::URLAntiCacheRandomizer(Platform::Deployment().DownloadEndpoint + folder + "/" + name);
}

// BSON files and pictures come through here too, so their requests carry the same JSON label and
// error type.
Task<std::string> FetchAsync(std::string address) {
    return Core::AsyncExtensions::WebRequestExponentialFallOff(std::move(address), Core::ErrorType::GCDownloadFailed,
                                                               "StreamJsonRemoteAsync");
}

// Hashing the key keeps the cache flat: "hashes/hashes.json" needs no subfolder. Reader and writer
// must use the same key, or the copy is not found again.
std::filesystem::path CachePathOf(const std::string& key) {
    return Engine::App().DataFolder() / Md5Hex(key);
}

/// The game can do without its cache, so a full disk costs only the next download. Nor does it wait on the disk:
/// every read checks the file against the manifest's hash, and a copy that a power cut left short is fetched again.
void WriteCache(const std::string& key, std::string_view bytes) {
    try {
        Engine::WriteFile(CachePathOf(key), bytes, Engine::FileAccess::Everyone, Engine::Durability::Cache);
    } catch (const std::system_error& error) {
        // Only a std::system_error is absorbed; another kind of exception still reaches the load
        // that wanted to cache.
        Core::StudioDebug::LogWarning("{} was not cached. {}", key, error.what());
    }
}

/// The shipped file that should fill an empty cache, if there is one.
std::optional<std::string> ShippedCopyAddress(const std::string& key, const std::string& storedName) {
    // An outdated file counts as present here. The hash check of the caller then rejects it and
    // the bucket supplies the new one.
    if (std::filesystem::exists(CachePathOf(key))) return std::nullopt;
    // A refused name gives the empty path, which does not exist, so it ends as "no shipped copy".
    const std::filesystem::path shipped = ContentDataLoaderBase::GetStreamingAssetFilePath(storedName);
    return std::filesystem::exists(shipped) ? std::optional(Platform::FileAddress(shipped)) : std::nullopt;
}

/// Empty when there is no cached copy, or it is too damaged to decipher.
std::string ReadCachedText(const std::string& key) {
    try {
        const std::optional<std::string> bytes = Engine::ReadFile(CachePathOf(key));
        return bytes ? Framework::Encryption().DecryptToString(*bytes) : "";
    } catch (const std::exception&) {
        return "";
    }
}

// Runs the decipher step at once and returns whatever it returns. The exception's own type is
// lost; its text survives behind the file name.
template <class Decipher>
auto NamingTheFile(const std::string& fileName, Decipher decipher) {
    try {
        return decipher();
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{} cannot be deciphered: {}", fileName, error.what()));
    }
}

}  // namespace

// These are the JSON manifest's field names. The BSON manifest calls the first one FilePath and is
// read by hand in LoadRollableHashesAsync.
void RemoteContentDataLoader::FileHashInfo::Describe(Engine::Type<FileHashInfo>& type) {
    type.Field("Filename", &FileHashInfo::Filename);
    type.Field("Hash", &FileHashInfo::Hash);
}

Task<> RemoteContentDataLoader::InitialiseAsync() {
    co_await CoreManager::Instance()->InternetConnectivityWaitHandle.WaitAsync();
    // This load assigns the list and the next one appends to it, so swapping them would drop the
    // rollable hashes.
    co_await LoadFileHashesAsync();
    co_await LoadRollableHashesAsync();
    // Set last, so whoever waits on the event finds both manifests in the list.
    InitialisedWaitHandle().Set();
}

Task<> RemoteContentDataLoader::LoadFileHashesAsync() {
    // On the first run the list is still empty, so no hash is found for the manifest itself and it
    // comes from the bucket, not from the cache.
    const std::string text = co_await StreamJsonDataAsync(FileHashesName, true);
    ServerFileHashes = Framework::SerialisableContentDataList<FileHashInfo>::FromJson(text, FileHashesName).DataList;
}

Task<> RemoteContentDataLoader::LoadRollableHashesAsync() {
    const nlohmann::ordered_json records = co_await StreamBsonDataAsync(RollableHashesName, Framework::BsonRoot::Array);
    // A refused name gives a null value, over which this loop runs zero times. A record without a
    // hash gets an empty one, which no MD5 equals, so its file is downloaded.
    for (const auto& record : records)
        ServerFileHashes.push_back({record.value("FilePath", ""), record.value("Hash", "")});
}

// The first match wins, so for a name in both manifests the JSON one decides. No value means the
// file is unlisted, and its cached copy is then not consulted.
std::optional<std::string> RemoteContentDataLoader::ServerHashOf(const std::string& key) const {
    const auto entry = std::ranges::find(ServerFileHashes, key, &FileHashInfo::Filename);
    return entry != ServerFileHashes.end() ? std::optional(entry->Hash) : std::nullopt;
}

Task<std::string> RemoteContentDataLoader::StreamJsonDataAsync(std::string fileName, bool encrypted,
                                                               TextCallback callback, bool useUniversalFolder) {
    // A refused name yields empty text through Deliver instead of an exception.
    if (!IsFetchable(fileName, useUniversalFolder)) co_return Deliver("", callback);
    if (!encrypted) co_return Deliver(co_await FetchAsync(AddressOf(fileName, useUniversalFolder)), callback);

    // The bucket and the shipped folder store "x.json.encrypted", while the hash list and the
    // cache go by "x.json".
    const std::string storedName = fileName + EncryptedSuffix;
    if (const std::optional<std::string> hash = ServerHashOf(fileName)) {
        if (const auto shipped = ShippedCopyAddress(fileName, storedName))
            WriteCache(fileName, co_await FetchAsync(*shipped));
        std::string cached = ReadCachedText(fileName);
        // The hash covers the deciphered text, so the check has to follow deciphering. Empty text
        // stands for a missing or damaged copy and leads to a download.
        if (!cached.empty() && Md5Hex(cached) == *hash) co_return Deliver(std::move(cached), callback);
    }
    const std::string bytes = co_await FetchAsync(AddressOf(storedName, useUniversalFolder));
    // The bytes are cached as stored, still enciphered, because ReadCachedText deciphers what it
    // reads.
    WriteCache(fileName, bytes);
    co_return Deliver(NamingTheFile(fileName, [&] { return Framework::Encryption().DecryptToString(bytes); }),
                      callback);
}

Task<nlohmann::ordered_json> RemoteContentDataLoader::StreamBsonDataAsync(std::string fileName,
                                                                          Framework::BsonRoot root) {
    if (!IsFetchable(fileName, false)) co_return nlohmann::ordered_json();
    std::optional<std::string> bytes;
    if (const std::optional<std::string> hash = ServerHashOf(fileName)) {
        if (const auto shipped = ShippedCopyAddress(fileName, fileName)) {
            // Downloads directly instead of through FetchAsync, so a shipped copy that cannot be
            // read is logged and the bucket takes its place.
            const Platform::Download copy = co_await Platform::DownloadAsync(*shipped);
            copy.Succeeded() ? WriteCache(fileName, copy.Bytes) : Engine::Log::Error("{} {}", fileName, copy.Error);
        }
        bytes = Engine::ReadFile(CachePathOf(fileName));
        // Here the hash covers the stored bytes, so a stale copy is dropped before it is
        // deciphered, and from then on counts as missing.
        if (bytes && Md5Hex(*bytes) != *hash) bytes.reset();
    }
    if (!bytes) bytes = co_await FetchAsync(AddressOf(fileName, false));
    co_return NamingTheFile(fileName, [&] { return Framework::Encryption().DecryptObjectFromByteArray(*bytes, root); });
}

Task<> RemoteContentDataLoader::StreamImageAsync(std::string fileName, SpriteCallback callback) {
    // A refused name ends the task without calling the callback.
    if (!IsFetchable(fileName, false)) co_return;
    std::optional<Engine::Bitmap> image = Engine::Bitmap::Decode(co_await FetchAsync(AddressOf(fileName, false)));
    if (!image) throw std::runtime_error(fileName + " is not a picture");
    const auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Mipmaps = false;
    sprite->SetPixels(image->Size, std::move(image->Pixels));
    if (callback) callback(sprite);
}

Task<> RemoteContentDataLoader::CheckForBucketUpdatesAsync() {
    co_await CoreManager::Instance()->InternetConnectivityWaitHandle.WaitAsync();
    const std::string text = co_await StreamJsonDataAsync(Core::VersionToServerInfo::FileName, false, {}, true);
    std::optional<Core::VersionToServerEntry> entry;
    try {
        entry = Core::VersionToServerInfo::Parse(text).GetServerAddressFromVersion(Engine::App().Options().Version);
    } catch (const std::exception&) {
        // The running game does not depend on the record any more, and the next launch reports it.
    }
    // Returning without a new timer ends the polling, both for an unreadable record and for a
    // version that has no entry.
    if (!entry) co_return;
    if (entry->GCBucket != CoreManager::GCBucketName()) {
        // This only raises the flag behind IsPendingChanges; the loader goes on using its present
        // bucket, and no further look is scheduled.
        PendingDataChanges = true;
    } else {
        Core::TimerManager::AddTimer(BucketPollSeconds, 1, this, [this] { CheckForBucketUpdatesFireAndForget(); });
    }
}

}  // namespace Studio::Data::IO
