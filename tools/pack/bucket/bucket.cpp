/*
 * Enciphers and writes the game's downloads, noting an MD5 hash for each enciphered file as it is
 * added. `Finish` turns the noted hashes into the two manifests, so it must come after the last
 * `AddJson` and `AddBson`. Plain universal files are not listed.
 */
#include "pack/bucket/bucket.h"

#include <nlohmann/json.hpp>

#include "data/content/loaders/remote_content_data_loader.h"
#include "platform/crypto.h"

namespace Pack {
namespace {

using Json = nlohmann::ordered_json;
using Studio::Data::IO::RemoteContentDataLoader;

// The map sorts the records by name and holds one hash for each, so adding a name again replaces
// its hash.
Json Records(const std::map<std::string, std::string>& hashes, const char* nameMember) {
    Json records = Json::array();
    for (const auto& [name, hash] : hashes) records.push_back({{nameMember, name}, {"Hash", hash}});
    return records;
}

}  // namespace

Bucket::Bucket(OutputFolder& output, std::filesystem::path settingsFile)
    : Output_(output), SettingsFile_(std::move(settingsFile)) {}

const Platform::DeploymentSettings& Bucket::Settings() {
    // Loaded on first use and then kept, so a missing settings file matters only once something
    // needs it.
    if (!Settings_) Settings_ = Platform::DeploymentSettings::Load(SettingsFile_);
    return *Settings_;
}

void Bucket::AddJson(const std::string& name, const Json& json) {
    const std::string text = json.dump();
    // This hash is of the plain text, whereas `AddBson` hashes the enciphered bytes.
    JsonHashes_[name] = Platform::Crypto::Md5Hex(text);
    WriteBuiltFile(name + RemoteContentDataLoader::EncryptedSuffix, Cipher().EncryptString(text));
}

void Bucket::AddBson(const std::string& name, const Json& object) {
    const std::string bytes = Cipher().EncryptObjectToByteArray(object);
    BsonHashes_[name] = Platform::Crypto::Md5Hex(bytes);
    WriteBuiltFile(name, bytes);
}

void Bucket::AddUniversal(const std::string& name, std::string_view text) {
    Output_.Write(fmt::format("bucket/{}/{}", Settings().UniversalBucket, name), text);
}

void Bucket::Finish() {
    // `Records` runs before the manifest's own hash is noted, so neither manifest lists itself.
    AddBson(RemoteContentDataLoader::RollableHashesName, Records(BsonHashes_, "FilePath"));
    AddJson(RemoteContentDataLoader::FileHashesName, {{"DataList", Records(JsonHashes_, "Filename")}});
}

Studio::Data::Framework::Cipher Bucket::Cipher() {
    return {Settings().CipherKey, Settings().CipherVector};
}

void Bucket::WriteBuiltFile(const std::string& name, std::string_view bytes) {
    Output_.Write(fmt::format("bucket/{}/{}/BuiltFiles/{}", Settings().ContentBucket, DataVersion, name), bytes);
}

}  // namespace Pack
