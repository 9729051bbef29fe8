/*
 * Runs the real content loader, tables and texts on a small bucket that each test fills in a
 * temporary folder. A test adds files to the bucket, and Launch then publishes the manifests,
 * restarts the game and makes a new loader. From there data goes through the loader, which fetches
 * and deciphers it, into a content table or the localisation manager, where the test looks at the
 * result. Whatever carries over from one launch to the next within a test is on disk: the bucket,
 * the cache and the preferences.
 */
#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "core/startup/version_to_server.h"
#include "core/time/timer_manager.h"
#include "data/content/content_layer.h"
#include "data/content/encryption.h"
#include "data/content/loaders/remote_content_data_loader.h"
#include "data/content/records/content_bundle_data.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/content/records/record_kinds.h"
#include "data/content/tables/content_table.h"
#include "engine/application/preferences.h"
#include "engine/base/text.h"
#include "pack/bucket/bucket.h"
#include "platform/cloud/downloader.h"
#include "platform/crypto.h"
#include "platform/services.h"
#include "presentation/localisation/localisation_manager.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Data::Content;
using Json = nlohmann::ordered_json;
using Studio::Core::CoreManager;
using Studio::Core::CoreUtilities::To32BitFnv1aHash;
using Studio::Data::IO::RemoteContentDataLoader;
using Studio::Presentation::Language;

/// The real loader, on a bucket that the test fills.
class OwnBucket : public Testing::GameFixture {
protected:
    // The deployment settings are copied with the bucket's address turned into a file address in
    // the temporary folder, so downloads read local files. This has to be done before the game
    // first starts with these options.
    OwnBucket() {
        Options.Platform.SettingsFolder = Folder.Path();
        Engine::WriteFile(Settings,
                          Engine::ReplaceAll(*Engine::ReadFile("content/cloud/deployment.json"), "\"bucket/\"",
                                             '"' + Platform::FileAddress(Folder.Path()) + "/bucket/\""));
    }

    /// Publishes the manifests and launches afresh.
    void Launch() {
        // The manifests are written first, because the loader reads them while it initialises.
        // Files that a test adds after this point are not listed in them.
        Bucket.Finish();
        Quit();
        App();
        // The version record has to be set before the loader initialises, since the bucket name
        // and data version in it are part of where files are looked for.
        CoreManager::SetVersionToServer(
            {.GCBucket = Bucket.Settings().ContentBucket, .AddressableDataVersion = Pack::Bucket::DataVersion});
        // A new loader has nothing in memory from the launch before, so a file it gives without a
        // download must come from the cache on disk.
        Loader = std::make_shared<RemoteContentDataLoader>();
        CoreManager::Provide<Studio::Data::IO::IContentDataLoader>(Loader);
        Await(Loader->InitialiseAsync());
    }

    std::filesystem::path Stored(const std::string& name) {
        return Folder.Path() / "bucket" / Bucket.Settings().ContentBucket / "1/BuiltFiles" / (name + ".encrypted");
    }

    // The rows are written straight into the bucket after the launch, not through AddJson, which
    // takes parsed JSON. That way the text may be malformed, and the manifest has no hash for it.
    template <class Record>
    std::shared_ptr<ContentTableBase> LoadTable(const std::string& text) {
        Launch();
        Engine::WriteFile(Stored("rows.json"), Studio::Data::Framework::Encryption().EncryptString(text));
        auto table = std::make_shared<ContentTable<Record>>();
        Await(table->LoadContentData("rows.json"));
        return table;
    }

    // The rows go into a.json, the one file of the Persistent group, which is loaded at once. The
    // file b.json has no group and belongs to Default, and c.json belongs to Late; both wait until
    // their group is loaded. The macros a and me stand for the texts HI and LOOP. The call
    // launches afresh, so a manager returned earlier must not be used after it.
    Studio::Presentation::LocalisationManager& LoadTexts(const std::string& rows) {
        Bucket.AddJson("client/localisation_data/localisation_data.manifest", Json::parse(R"({"DataList": [
            {"Filename": "a.json", "Group": "Persistent"}, {"Filename": "b.json"}, {"Filename": "c.json", "Group": "Late"}]})"));
        Bucket.AddJson("a.json", {{"DataList", Json::parse(rows)}});
        Bucket.AddJson("b.json", Json::parse(R"({"DataList": [{"ID": "B", "ENGLISH": "Bee"}]})"));
        Bucket.AddJson("c.json", Json::parse(R"({"DataList": [{"ID": "C", "ENGLISH": "Sea"}]})"));
        Launch();
        auto& loc = *Build(R"(
            LocalisationTable:
            LocalisationManager: {LocTable: ., LocalisationMacros: {Macros: [{MacroID: a, LocString: HI}, {MacroID: me, LocString: LOOP}]}}
        )")
                         .GetComponent<Studio::Presentation::LocalisationManager>();
        CoreManager::Provide<Studio::Presentation::ILocalisationManager>(loc);
        Await(loc.LoadLocalisationData());
        return loc;
    }

    // The order matters: the members below are built from the folder, the output needs the report,
    // and the bucket needs the output and the settings path. The folder is also the last of them
    // to be destroyed.
    Engine::TemporaryFolder Folder;
    const std::filesystem::path Settings = Folder.Path() / "deployment.json";
    Pack::Report Mistakes;
    Pack::OutputFolder Output{Folder.Path(), Mistakes};
    Pack::Bucket Bucket{Output, Settings};
    std::shared_ptr<RemoteContentDataLoader> Loader;
};

TEST_F(OwnBucket, TheCacheServesAnUnchangedFileAndIsReplacedWhenStaleOrDamaged) {
    const auto fetch = [this] {
        Launch();
        return Await(Loader->StreamJsonDataAsync("t.json", true));
    };
    Bucket.AddJson("t.json", 1);
    EXPECT_EQ(fetch(), "1");
    // With the stored file gone, the second launch can answer just from its cache.
    std::filesystem::remove(Stored("t.json"));
    EXPECT_EQ(fetch(), "1");

    // The new content has a new hash in the manifest, so the cached 1 counts as stale.
    Bucket.AddJson("t.json", 2);
    EXPECT_EQ(fetch(), "2");
    // A cache file is named by the MD5 of the file's name. The damaged copy has to be fetched
    // again, and the step after it, with the stored file removed, shows that the cache was
    // repaired as well.
    Engine::WriteFile(App().DataFolder() / Platform::Crypto::Md5Hex("t.json"), "cut");
    EXPECT_EQ(fetch(), "2");
    std::filesystem::remove(Stored("t.json"));
    EXPECT_EQ(fetch(), "2");
}

TEST_F(OwnBucket, ALocalNameCannotLeaveItsFolder) {
    Launch();
    // Both files exist, so an empty answer below means that the name was refused and not that the
    // file was missing.
    Engine::WriteFile(App().DataFolder() / "sub/inside.json", "in");
    Engine::WriteFile(App().DataFolder() / "../outside.json", "out");
    ExpectError("leads out of its folder");
    EXPECT_EQ(Loader->StreamJsonPersistentData("sub/inside.json", false), "in");
    // This name starts inside the folder and then climbs out, so looking at its beginning is not
    // enough.
    EXPECT_EQ(Loader->StreamJsonPersistentData("sub/../../outside.json", false), "");
    // The settings path is absolute, and joining an absolute path to a folder drops the folder.
    EXPECT_EQ(Loader->StreamJsonPersistentData(Settings, false), "");
}

TEST_F(OwnBucket, NamesThatTheBucketGivesCannotLeadOutOfIt) {
    Bucket.AddJson("inside.json", 1);
    Launch();
    // Beside the content bucket, where three steps up from its files lead.
    const auto& cipher = Studio::Data::Framework::Encryption();
    Engine::WriteFile(Folder.Path() / "bucket/outside.json.encrypted", cipher.EncryptString("2"));
    Engine::WriteFile(Folder.Path() / "bucket/outside.rt", cipher.EncryptObjectToByteArray({{"TableName", "Out"}}));
    ExpectError("would lead out of the bucket");
    // The names try plain steps up, steps behind a folder, percent-encoded dots, backslashes and a
    // leading slash. The last one ends in a # sign, which in an address would cut off whatever is
    // appended to it.
    for (const std::string& name :
         {"../../../outside.json", "sub/../../../../outside.json", "%2e%2e/%2e%2e/%2e%2e/outside.json",
          "..\\..\\..\\outside.json", "/outside.json", "inside.json#"}) {
        EXPECT_EQ(Await(Loader->StreamJsonDataAsync(name, true)), "") << name;
        EXPECT_EQ(Await(Loader->StreamJsonDataAsync(name + ".encrypted", false)), "") << name;
    }
    EXPECT_TRUE(Await(Loader->StreamBsonDataAsync("../../../outside.rt")).is_null());
    // An ordinary name must still work after all the refusals.
    EXPECT_EQ(Await(Loader->StreamJsonDataAsync("inside.json", true)), "1");

    // The version record names the bucket of every download.
    const std::string record = R"({"VersionToServerData": [{"Version": "1", "GCBucket": "../morvane-shared"}]})";
    EXPECT_THROW(Studio::Core::VersionToServerInfo::Parse(record).GetServerAddressFromVersion("1"), std::runtime_error);
    // This sets the bucket name directly, without the parsing that refuses such a record above, so
    // the download itself has to refuse it.
    CoreManager::SetVersionToServer({.GCBucket = "..", .AddressableDataVersion = Pack::Bucket::DataVersion});
    EXPECT_EQ(Await(Loader->StreamJsonDataAsync("../bucket/outside.json", true)), "");
}

TEST_F(OwnBucket, ABadTableIsNamedAndEndsLoadedWithItsGoodRows) {
    // The number is how many rows survive. A row with text for a number, a second row with the
    // same ID, an ID outside ASCII and an entry that is no object are dropped one by one. Text
    // that is cut off, or a root that is no list, leaves the table empty.
    const std::pair<const char*, size_t> cases[] = {
        {R"([{"ID": "A"}, {"ID": "B", "Quantity": "many"}])", 1},
        {R"([{"ID": "A"}, {"ID": "A"}])", 1},
        {R"([{"ID": "A"}, {"ID": "Ω"}, 7])", 1},
        {R"([{"ID": "A"}, {"I)", 0},
        {R"({"ID": "A"})", 0},
    };
    ExpectError("rows.json");
    for (const auto& [text, rows] : cases) {
        // One expected error covers all the cases, so the count is compared for each to show that
        // every one of them logs something.
        const size_t logged = Logged().size();
        const auto table = LoadTable<ContentFreemiumData>(text);
        EXPECT_TRUE(table->IsLoaded()) << text;
        EXPECT_EQ(table->HashIDs().size(), rows) << text;
        EXPECT_GT(Logged().size(), logged) << text;
    }
}

TEST_F(OwnBucket, TheFirstMatchingOverrideWinsAndLookupsGiveCopies) {
    const auto table = LoadTable<ContentFreemiumData>(R"([
        {"ID": "A", "Quantity": 1, "Quality": 2, "CostType": "Iron", "Unknown": 1, "CostValue": null},
        {"ID": "A", "Quantity": 2, "CohortName": "Test", "CohortGroups": "low\nHIGH"},
        {"ID": "A", "Quantity": 3, "CohortName": "Other", "CohortGroups": "x||high"},
        {"ID": "A", "Quantity": 4, "CohortName": "Test", "CohortGroups": "high"},
        {"ID": "B", "CohortName": "Test", "CohortGroups": "low"}])");
    // The first row has no cohort and holds for everyone. Its unknown field and its null value
    // must not cost the row, and qualities count from zero, so 2 is ThreeStar.
    const int a = To32BitFnv1aHash("A");
    EXPECT_EQ(table->GetDataObject(a)->GetCostType(), Studio::Core::IronGameObjectType::TypeID);
    EXPECT_EQ(table->GetDataObject(a)->Quality, Korvex::Quality::ThreeStar);
    table->ApplyCohortData(std::array{CohortMembership{"Test", "high"}});
    // Writing to the result must not reach the table, so the 99 may not show up in the next
    // lookup.
    table->GetDataObject(a)->Quantity = 99;
    EXPECT_EQ(table->GetDataObject(a)->Quantity, 3);
    // The one row of B is meant for the group low, and there is no general row to fall back on.
    EXPECT_FALSE(table->Contains(To32BitFnv1aHash("B")));
}

TEST_F(OwnBucket, ABundlesSetReplacesTheItemsOfItsRow) {
    const auto table = std::make_shared<ContentTable<ContentBundleData>>();
    Bucket.AddJson(
        "rows.json",
        Json::parse(R"([{"ID": "Set", "Items": [{"Quantity": 1}]}, {"ID": "Plain", "Items": [{"Quantity": 2}]}])"));
    Launch();
    // The set is found by the ID of the row. It has to be defined before the table loads, because
    // its items take the place of the row's own: 5 instead of 1. Plain has no set and keeps its 2.
    Define("Set: !BundleSetData {Items: [{Iron: 5}]}");
    Await(table->LoadContentData("rows.json"));
    for (const auto& [id, quantity] : {std::pair{"Set", 5}, {"Plain", 2}}) {
        const auto bundle = std::static_pointer_cast<ContentBundleData>(table->GetDataObject(To32BitFnv1aHash(id)));
        EXPECT_EQ(bundle->GetRewards().at(0).Quantity, quantity);
    }
    // The table must let go of the set once it has taken the items, or the asset would stay held.
    EXPECT_EQ(Engine::Assets().HoldCount("Set"), 0);
}

TEST_F(OwnBucket, DatesWithoutAZoneAreLocal) {
    Host->UtcOffset = 3600;
    // Local time is an hour ahead of UTC, so local midnight comes 3600 seconds before this value.
    // 02:30 at +02:30 is midnight UTC, and 23:00:01 at -01 on the first is one second past
    // midnight on the second. A date or hour that does not exist gives nothing; it is not carried
    // over into the next month or day.
    const double day = Studio::Core::TimerManager::UnixEpoch + 86400;
    const std::pair<const char*, std::optional<double>> cases[] = {{"1970-01-02T00:00:00Z", day},
                                                                   {"1970-01-02", day - 3600},
                                                                   {"1970-01-02 02:30+02:30", day},
                                                                   {"1970-01-01T23:00:01-01", day + 1},
                                                                   {"1970-02-30", {}},
                                                                   {"1970-01-02T25:00", {}},
                                                                   {"soon", {}},
                                                                   {"", {}}};
    for (const auto& [text, seconds] : cases) EXPECT_EQ(ParseDateTime(text), seconds) << text;
}

TEST_F(OwnBucket, ARecurringBranchOpensAtTheStartOfEachInterval) {
    Await(Studio::Core::TimerManager::InitialiseAsync());
    Korvex::Content::ContentDungeonBranchData branch;
    branch.Type = Korvex::Content::DungeonBranchType::Recurring;
    branch.RecurringInterval = 3600;
    branch.RecurringDuration = 600;
    // Moves the start to the given number of seconds ago and returns the same branch, so each call
    // replaces the start set by the one before.
    const auto at = [&](double elapsed) -> auto& {
        branch.RecurringStartDate_ = Studio::Core::TimerManager::GetTime() - elapsed;
        return branch;
    };
    // 3700 seconds are one interval of 3600 and 100 seconds of the next, which leaves 600 - 100 =
    // 500.
    EXPECT_EQ(at(3700).TimeRemaining(), 500);
    EXPECT_TRUE(at(3700).Available());
    // The end is exclusive: at exactly 600 the branch is closed, and the next opening is 3600 -
    // 600 = 3000 seconds away.
    EXPECT_FALSE(at(600).Available());
    EXPECT_EQ(at(600).TimeUntilUnlock(), 3000);
    // Before its start date the branch is closed, whatever a remainder of the negative time would
    // give.
    EXPECT_FALSE(at(-50).Available());
}

TEST_F(OwnBucket, TextsAreDecoratedExpandedAndPluralised) {
    auto& loc = LoadTexts(R"([
        {"PID": 0, "ID": "HI", "ENGLISH": "Hi", "GERMAN": "Hallo", "COLOUR": "FF8000", "SIZE": 24},
        {"PID": 1, "ID": "GOLD_PLURAL", "ENGLISH": "{0} gold"},
        {"PID": 2, "ID": "LOOP", "ENGLISH": "again #me#"},
        {"PID": 3, "ID": "BARE", "SIZE": 24}, {"PID": 4, "ID": "BLANK", "ENGLISH": ""}])");
    // The colour is converted from sRGB to linear values: 80 is 128 / 255 = 0.502, which becomes
    // about 0.216, or 55, hexadecimal 37. FF and 00 stay as they are. The size tag goes outside
    // the colour tag.
    const std::string hi = "<size=#24><color=#FF3700>Hi</color></size>";
    EXPECT_EQ(loc.Localise("HI"), hi);
    EXPECT_EQ(loc.Localise("NONE"), std::nullopt);
    // No text differs from an empty one, and a row's tags stand even around none.
    EXPECT_EQ(loc.LocaliseWithoutColourOrSize("BARE"), std::nullopt);
    EXPECT_EQ(loc.Localise("BARE"), "<size=#24></size>");
    EXPECT_EQ(loc.Localise("BLANK"), "");
    // A quantity of 0 takes the row with the _PLURAL ending. A quantity of 1 asks for plain GOLD,
    // which has no row, and does not fall back on the plural.
    EXPECT_EQ(loc.LocaliseQuantity("GOLD", 0), "0 gold");
    EXPECT_EQ(loc.LocaliseQuantity("GOLD", 1), std::nullopt);
    // The known macro gives the whole decorated text, and the unknown one vanishes together with
    // its signs. Signs that enclose nothing or a space are left as they stand.
    EXPECT_EQ(loc.ParseMacroTags("#a#b# ## # # #unknown#."), hi + "b# ## # # .");
    // A tag needs a name between its colons, so the lone colon and the empty pair stay.
    EXPECT_EQ(loc.ParseSpriteTag("a :pip: 3: ::"), "a <sprite name=\"pip\"> 3: ::");
    ExpectError("uses itself");
    // LOOP contains its own macro. It is expanded once inside itself, and then the bare ID takes
    // the place of a further round, which keeps the expansion finite.
    EXPECT_EQ(loc.Localise("LOOP"), "again again LOOP");

    loc.SetLanguage(Language::French);
    std::string text;
    EXPECT_FALSE(loc.Localise("HI", text));
    EXPECT_EQ(loc.LocaliseWithoutColourOrSize("HI"), "");
    loc.SetLanguage(Language::German);
    // The chosen language outlives the relaunch inside LoadTexts, so the German text is found
    // without setting it again.
    EXPECT_EQ(LoadTexts(R"([{"ID": "HI", "GERMAN": "Hallo"}])").Localise("HI"), "Hallo");
    // A stored language the texts do not have, or no language at all, starts the game in English.
    for (const int stored : {static_cast<int>(Language::French), 99, -1}) {
        // The preference is written before LoadTexts, because the language is picked during the
        // launch and loading that happen there.
        Engine::Prefs().SetInt("Language", stored);
        auto& reloaded = LoadTexts(R"([{"ID": "HI", "ENGLISH": "Hi", "GERMAN": "Hallo"}])");
        EXPECT_EQ(reloaded.CurrentLanguage(), Language::English) << stored;
        EXPECT_EQ(reloaded.Localise("HI"), "Hi") << stored;
    }
}

TEST_F(OwnBucket, OverlappingGroupLoadsEachEndWithTheirOwnFiles) {
    // The persistent file may be empty. The row B is in a group that has not been loaded yet, so
    // it has no text at first.
    auto& loc = LoadTexts("[]");
    auto& table = *loc.Owner().GetComponent<Studio::Presentation::LocalisationTable>();
    EXPECT_EQ(loc.Localise("B"), std::nullopt);
    // All three loads begin before any is awaited, and two of them ask for the same group, so they
    // overlap.
    const Engine::Task<> first = table.LoadGroup("Default"), again = table.LoadGroup("Default"),
                         late = table.LoadGroup("Late");
    Await(late);
    EXPECT_EQ(loc.Localise("C"), "Sea");
    EXPECT_EQ(loc.Localise("B"), "Bee");
    // Unloading a group takes its texts away again, so C is unknown as it was before the load.
    table.UnloadGroup("Late");
    EXPECT_EQ(loc.Localise("C"), std::nullopt);
}

}  // namespace
