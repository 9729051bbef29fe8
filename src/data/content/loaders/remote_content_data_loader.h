#pragma once

#include "data/content/bundles/bundle_loader.h"
#include "data/content/loaders/content_data_loader_base.h"

namespace Studio::Data::IO {

/// The loader that the game runs. It fetches data files from the content bucket, unless the copy cached on the device
/// matches the hash manifests. A download that keeps failing ends at the critical error, so callers never see one.
class RemoteContentDataLoader final : public ContentDataLoaderBase {
public:
    static constexpr const char* FileHashesName = "hashes/hashes.json";
    static constexpr const char* RollableHashesName = "hashesrollable/hashes_rollables.json.encrypted";

    /// For a JSON file the name lacks ".encrypted" and the hash is of the deciphered text; for a BSON file the name has
    /// it and the hash is of the stored bytes.
    struct FileHashInfo {
        static void Describe(Engine::Type<FileHashInfo>& type);

        std::string Filename;
        std::string Hash;
    };

    Engine::Task<> InitialiseAsync() override;
    bool IsPendingChanges() const override { return PendingDataChanges; }

    Engine::Task<std::string> StreamJsonDataAsync(std::string fileName, bool encrypted, TextCallback callback = {},
                                                  bool useUniversalFolder = false) override;
    Engine::Task<nlohmann::ordered_json> StreamBsonDataAsync(
        std::string fileName, Framework::BsonRoot root = Framework::BsonRoot::Object) override;
    Engine::Task<> StreamImageAsync(std::string fileName, SpriteCallback callback) override;

    /// The asset bundles' loader. Nothing initialises it yet, so it finds no bundle.
    Content::IBundleLoader& BundleLoader() { return *BundleLoader_; }

    /// Looks once a minute for a new bucket, until it finds one or a look fails. Start-up does not begin it.
    void CheckForBucketUpdatesFireAndForget() { CheckForBucketUpdatesAsync().Forget(); }

private:
    std::unique_ptr<Content::IBundleLoader> BundleLoader_ = std::make_unique<Content::RemoteBundleLoader>();

    Engine::Task<> LoadFileHashesAsync();
    Engine::Task<> LoadRollableHashesAsync();
    Engine::Task<> CheckForBucketUpdatesAsync();

    std::optional<std::string> ServerHashOf(const std::string& key) const;

    std::vector<FileHashInfo> ServerFileHashes;
    bool PendingDataChanges = false;
};

}  // namespace Studio::Data::IO
