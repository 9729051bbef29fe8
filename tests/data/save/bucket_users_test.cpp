// The parts of the save that read the content bucket.
#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "data/content/encryption.h"
#include "data/content/i_content_data_loader.h"
#include "data/save/database/internal_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/player_data.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "support/deep_trees.h"
#include "support/game_fixture.h"

namespace Studio::Data::Database {
namespace {

using Korvex::SummonRollableManager;

/// A missing file is empty.
class MemoryLoader : public Engine::Object, public IO::IContentDataLoader {
public:
    // The handle is set from the start, so code that waits for the loader goes on at once.
    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return Ready; }
    Engine::Task<> InitialiseAsync() override { return {}; }
    bool IsPendingChanges() const override { return false; }
    std::string StreamJsonPersistentData(const std::string&, bool, const IO::TextCallback&) override { return {}; }
    Engine::Task<> StreamImageAsync(std::string, IO::SpriteCallback) override { return {}; }

    Engine::Task<std::string> StreamJsonDataAsync(std::string name, bool, IO::TextCallback, bool) override {
        // Indexing the map adds an empty entry for an unknown name, which is how a missing file
        // comes to read as empty text. No frame passes before the answer.
        co_return Files[name];
    }

    Engine::Task<Json> StreamBsonDataAsync(std::string name, Framework::BsonRoot root) override {
        // Files are held as encrypted bytes and decoded at each read, so bytes damaged by a test
        // go through the real decoder.
        co_return Framework::Encryption().DecryptObjectFromByteArray(Files[name], root);
    }

    Engine::AsyncManualResetEvent Ready{true};
    std::map<std::string, std::string> Files;
};

class BucketUsersTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        App();
        Core::CoreManager::Provide<IO::IContentDataLoader>(Loader);
        // Only the group Start is loaded by Initialise; Later has to be asked for. The manifest
        // writes A.rt while the tests store a.rt, so the manager must ask for names in lower case.
        PutBson(SummonRollableManager::ManifestFile,
                R"({"Start":{"TableFiles":["A.rt","B.rt"],"LoadOnStart":true},"Later":{"TableFiles":["C.rt"]}})");
    }

    void PutBson(const std::string& name, const std::string& json) {
        Loader.Files[name] = Framework::Encryption().EncryptObjectToByteArray(Json::parse(json));
    }

    // Writes a table with a single entry: five iron, or, if refersTo is given, one roll on the
    // table of that name.
    void PutTable(const std::string& file, const std::string& name, const std::string& refersTo = {}) {
        const std::string entry =
            refersTo.empty() ? R"({"$type":"IronRollableObject","Quantity":5})"
                             : R"({"$type":"TableReferenceRollableObject","RollCount":1,"Value":")" + refersTo + "\"}";
        PutBson(file, fmt::format(R"({{"TableName":"{}","Rollables":[{}]}})", name, entry));
    }

    std::string DeviceFile(const std::string& name) {
        // A dash means that there is no file, which keeps it apart from a file that exists but is
        // empty.
        return Engine::ReadFile(App().DataFolder() / name).value_or("-");
    }

    MemoryLoader Loader;
};

TEST_F(BucketUsersTest, AManagerLoadsItsStartingGroupsAndLinksReferences) {
    // A refers to B, which the manifest lists after it, so linking must not depend on the order of
    // the files.
    PutTable("a.rt", "A", "B");
    PutTable("b.rt", "B");
    PutTable("c.rt", "C", "A");
    auto& manager = *SummonRollableManager::Instance();
    Await(manager.Initialise());
    EXPECT_EQ(manager.GetTable("A")->Roll(2).size(), 2u);
    EXPECT_EQ(manager.GetTable(""), nullptr);
    // The error is announced only now: the look-up of an empty name above gives null without it,
    // while C is a real name whose group is not loaded yet.
    ExpectError("Could not load table: C");
    EXPECT_EQ(manager.GetTable("C"), nullptr);

    Await(manager.LoadGroup("Later", false));
    // C refers to A from the group loaded earlier, so links also reach across groups.
    EXPECT_NE(manager.GetTable("C")->RollOnce(), nullptr);
}

TEST_F(BucketUsersTest, ACycleOfReferencesIsLeftUnlinked) {
    ExpectError("Failed to link TableReferenceRollableObject to A");
    PutTable("a.rt", "A", "B");
    PutTable("b.rt", "B", "A");
    Await(SummonRollableManager::Instance()->Initialise());
    // The link from B back to A is the one refused. A roll on A therefore ends at B with null and
    // does not go round for ever.
    EXPECT_EQ(SummonRollableManager::Instance()->GetTable("A")->RollOnce(), nullptr);
}

TEST_F(BucketUsersTest, CutOrGarbledRollFilesCrashNothing) {
    ExpectError("Cannot read the roll table");
    ExpectError("Cannot read the roll-table manifest");
    AllowError("Failed to link");
    PutTable("a.rt", "A");
    PutTable("b.rt", "B", "A");
    for (const std::string name : {"b.rt", SummonRollableManager::ManifestFile}) {
        const std::string whole = Loader.Files[name];
        // Two kinds of damage for each byte: an even step flips bits in byte at / 2, an odd step
        // cuts the file to that length. Step 6 garbles byte 3, and step 7 keeps the first three
        // bytes.
        for (size_t at = 0; at < whole.size() * 2; ++at) {
            std::string& file = Loader.Files[name] = whole;
            at % 2 ? file.resize(at / 2) : void(file[at / 2] ^= 0x55);
            // A new manager for each damaged file, so tables read in an earlier step cannot hide a
            // failure.
            auto& manager = Engine::SceneObject::Create("Manager").AddComponent<SummonRollableManager>();
            Await(manager.Initialise());
            // The handle has to be set after a failed read too, or whoever waits for the manager
            // would wait for ever.
            EXPECT_TRUE(manager.InitialisedWaitHandle.IsSet());
            // Damage to B must not cost the table A, which has its own file. With a damaged
            // manifest even A may be absent, so it is not asked for then.
            if (name == "b.rt") EXPECT_NE(manager.GetTable("A")->RollOnce(), nullptr);
        }
        // Far deeper than any table or manifest.
        Loader.Files[name] = Framework::Encryption().EncryptString(Testing::DeepBson(100'000));
        auto& manager = Engine::SceneObject::Create("Manager").AddComponent<SummonRollableManager>();
        Await(manager.Initialise());
        EXPECT_TRUE(manager.InitialisedWaitHandle.IsSet());
        // Puts the file back, so the manifest's turn starts with an intact b.rt.
        Loader.Files[name] = whole;
    }
}

TEST_F(BucketUsersTest, TheLocalManagerWritesWholeFilesAtAPush) {
    const auto database = std::make_shared<InternalDatabaseManager>();
    EXPECT_TRUE(Await(database->IsNewUser()));
    Loader.Files["InternalSaveData/CurrencyData.json"] = R"({"_SoftCurrency":{"Value":9}})";
    Await(database->LoadDataAsync());
    // With nothing saved on the device yet, the record comes from the bucket's InternalSaveData
    // folder.
    EXPECT_EQ(database->Get<CurrencyData>()->SC(), 9);

    database->Get<PlayerData>()->SetLevel(3);
    // A setter changes only the record in memory; the file appears at the push.
    EXPECT_EQ(DeviceFile("PlayerData.json"), "-");
    Await(database->PushDataChangesAsync());
    EXPECT_EQ(Await(database->GetDataDirectWithoutCaching<PlayerData>())->Level(), 3);
    EXPECT_FALSE(Await(database->IsNewUser()));
    EXPECT_EQ(DeviceFile("GlobalInboxData.json"), "-");

    Loader.Files["DefaultSave/DefaultPlayerData.json"] = R"({"_Level":{"Value":1}})";
    Await(database->GenerateDefaultSave());
    EXPECT_EQ(Await(database->GetDataDirectWithoutCaching<PlayerData>())->Level(), 1);
    // The bucket has no default for this record, and the empty text it answers with is written as
    // it is. The result is an empty file, not a missing one.
    EXPECT_EQ(DeviceFile("CurrencyData.json"), "");
}

}  // namespace
}  // namespace Studio::Data::Database
