#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "data/content/encryption.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/record_kinds.h"
#include "engine/application/application.h"
#include "engine/base/text.h"
#include "platform/cloud/downloader.h"
#include "platform/crypto.h"
#include "support/hub_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Studio::Core::CoreManager;
using Studio::Data::Framework::Encryption;

/// The whole game, launched to the hub, on a copy of the packed bucket that a test can change between launches.
class CachedContent : public Testing::HubFixture {
protected:
    CachedContent() {
        const fs::path packed = Engine::ProgramFolder().parent_path() / "content";
        fs::copy(packed / "bucket", Bucket, fs::copy_options::recursive);
        const fs::path settings = Folder.Path() / "settings";
        fs::copy(packed / "files" / "cloud", settings);
        Options.Platform.SettingsFolder = settings;
        Engine::WriteFile(settings / "deployment.json",
                          Engine::ReplaceAll(*Engine::ReadFile(settings / "deployment.json"), "\"bucket/\"",
                                             '"' + Platform::FileAddress(Bucket) + "/\""));
    }

    /// Where the bucket keeps an enciphered JSON file.
    fs::path Stored(const std::string& name) const {
        return Bucket / CoreManager::GCBucketName() / std::to_string(CoreManager::AddressableDataVersion()) /
               "BuiltFiles" / (name + ".encrypted");
    }

    Json ReadStored(const std::string& name) const {
        return Json::parse(Encryption().DecryptToString(Engine::ReadFile(Stored(name)).value()));
    }

    /// Publishes a new version of a file, as the content build would: the file and its hash in the manifest.
    void Publish(const std::string& name, const std::string& text) {
        Engine::WriteFile(Stored(name), Encryption().EncryptString(text));
        Json manifest = ReadStored(Manifest);
        for (Json& entry : manifest["DataList"]) {
            if (entry["Filename"] == name) entry["Hash"] = Platform::Crypto::Md5Hex(text);
        }
        Engine::WriteFile(Stored(Manifest), Encryption().EncryptString(manifest.dump()));
    }

    fs::path CacheFileOf(const std::string& name) { return App().DataFolder() / Platform::Crypto::Md5Hex(name); }

    void Relaunch() {
        Quit();
        ReachHub();
    }

    static constexpr const char* Manifest = "hashes/hashes.json";
    static constexpr const char* Freemium = "content/freemium_content_table.json";
    static constexpr const char* Essences = "content/essence_content_table.json";

    Engine::TemporaryFolder Folder;
    const fs::path Bucket = Folder.Path() / "bucket";
};

TEST_F(CachedContent, ASecondLaunchDownloadsOnlyTheManifestsAndWhatIsNeverCached) {
    // Everything that the hash manifest lists may come from the cache, so the bucket can lose all of it. A download
    // of any of them would now fail and end at the critical error.
    const Json manifest = ReadStored(Manifest);
    int removed = 0;
    for (const Json& entry : manifest["DataList"]) removed += fs::remove(Stored(entry["Filename"]));
    EXPECT_GE(removed, 14) << "the ten content tables, the texts, the sounds and the credits";
    Relaunch();
    EXPECT_NE(CoreManager::ContentLayer()->GetDataRef<Studio::Data::Content::ContentFreemiumData>("GoldSack"),
              std::nullopt);
}

TEST_F(CachedContent, AChangedTableIsFetchedAgainAndADamagedCacheFileIsReplaced) {
    Json rows = ReadStored(Freemium);
    ASSERT_FALSE(rows.empty());
    const std::string id = rows[0]["ID"];
    rows[0]["Quantity"] = 777;
    const std::string essences = Engine::ReadFile(Stored(Essences)).value();
    // The running game has read its files, so the bucket and the cache can change under it.
    Publish(Freemium, rows.dump());
    Engine::WriteFile(CacheFileOf(Essences), essences.substr(0, essences.size() - 5));

    Relaunch();
    EXPECT_EQ(CoreManager::ContentLayer()
                  ->GetDataObject<Studio::Data::Content::ContentFreemiumData>(
                      Studio::Core::CoreUtilities::To32BitFnv1aHash(id))
                  ->Quantity,
              777);
    EXPECT_EQ(Engine::ReadFile(CacheFileOf(Essences)), essences);
    EXPECT_EQ(Json::parse(Encryption().DecryptToString(Engine::ReadFile(CacheFileOf(Freemium)).value())), rows);
}

// The game writes its cache without waiting on the disk, so a power cut can leave a cached table short, empty or
// with blocks that never reached the disk. Each is caught by the manifest's hash and fetched again.
TEST_F(CachedContent, ACacheFileThatACutLeftTornIsFetchedAgain) {
    const std::string stored = Engine::ReadFile(Stored(Essences)).value();
    ASSERT_GT(stored.size(), 64u);
    std::string garbled = stored;
    std::fill_n(garbled.begin() + garbled.size() / 2, 16, '\0');
    const std::pair<const char*, std::string> damages[] = {
        {"cut in half", stored.substr(0, stored.size() / 2)},
        {"cut at a block", stored.substr(0, stored.size() - 16)},
        {"a block of zeros", garbled},
        {"empty", ""},
    };
    for (const auto& [damage, bytes] : damages) {
        EXPECT_EQ(Engine::ReadFile(CacheFileOf(Essences)), stored) << "the game's own copy, before " << damage;
        Quit();
        Engine::WriteFile(CacheFileOf(Essences), bytes);
        ReachHub();
        EXPECT_EQ(Engine::ReadFile(CacheFileOf(Essences)), stored) << damage;
        EXPECT_FALSE(CoreManager::ContentLayer()->GetTableContents<Korvex::Content::ContentEssenceData>().empty())
            << damage;
    }
}

TEST_F(CachedContent, ABadFileIsNamedAndStartUpGoesOnOrEndsAtTheCriticalError) {
    struct Case {
        std::string File;
        /// Cut-off text, published as the content build would; otherwise the stored bytes are cut.
        bool CutText;
        /// The critical error that start-up ends at; none when it reaches the hub.
        std::string CriticalError;
    };
    const Case cases[] = {
        {Freemium, true, ""},
        {Essences, false, ""},
        // Without its hash manifests the loader never becomes ready.
        {"hashesrollable/hashes_rollables.json", false, "Generic"},
    };
    const fs::path data = App().DataFolder();
    for (const auto& [file, cutText, criticalError] : cases) {
        const fs::path stored = Stored(file);
        const std::string bytes = Engine::ReadFile(stored).value();
        const std::string text = cutText ? Encryption().DecryptToString(bytes) : "";
        if (cutText) {
            Publish(file, text.substr(0, text.size() / 2));
        } else {
            Engine::WriteFile(stored, bytes.substr(0, bytes.size() - 7));
        }
        Quit();
        // Nothing may come from the cache.
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename().string().size() == 32) fs::remove(entry.path());
        }
        ExpectError(file);
        const auto naming = [&] {
            return std::ranges::count_if(Logged(),
                                         [&](const auto& line) { return line.find(file) != std::string::npos; });
        };
        const auto named = naming();
        if (criticalError.empty()) {
            ReachHub();
        } else {
            Play("wait critical error " + criticalError);
        }
        FailOnUnexpectedErrors();
        EXPECT_GT(naming(), named) << file;
        if (cutText) {
            Publish(file, text);
        } else {
            Engine::WriteFile(stored, bytes);
        }
    }
}

}  // namespace
