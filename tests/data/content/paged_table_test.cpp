/*
 * Checks how a table whose rows are spread over several page files is read: the manifest first,
 * then one page after another. A loader that answers from memory stands in for the content loader,
 * and its list of requests shows in which order pages were asked for. The tests share one manifest
 * and three pages, in which key 1 occurs twice and key 9 is listed but has no row. Building the
 * table loads nothing; a test starts the load itself and then steps frames until the pages are in.
 */
#include <nlohmann/json.hpp>

#include "data/content/tables/data_table_base.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Data::Framework;
using Studio::Core::CoreManager;
using testing::ElementsAre;

struct Row : DataTableEntryBase {
    static void Describe(Engine::Type<Row>& type) {
        type.Extends<DataTableEntryBase>();
        type.Field("Name", &Row::Name);
    }
    std::string Name;
};

class PagedTable final : public DataTableBase<PagedTable, Row> {
public:
    static void Describe(Engine::Type<PagedTable>&) {}

    // Keys in the order in which rows were accepted. A rejected duplicate leaves no trace here.
    std::vector<int> Parsed;
    int Completions = 0;
    // Starts as true, so that a later false proves both that the completion hook ran and that
    // IsLoaded() was still false inside it.
    bool LoadedAtCompletion = true;

private:
    std::string ManifestFilePath() const override { return "tables/rows.manifest"; }
    void OnDataEntryParsed(const Row& entry) override { Parsed.push_back(entry.PID); }
    void OnTableLoadComplete() override {
        ++Completions;
        LoadedAtCompletion = IsLoaded();
    }
};

/// Serves files from memory, each three frames after it was asked for, and notes the order of the requests.
class MemoryLoader : public Engine::Object, public Studio::Data::IO::IContentDataLoader {
public:
    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return Initialised; }
    Engine::Task<> InitialiseAsync() override { co_return; }
    bool IsPendingChanges() const override { return false; }
    Engine::Task<std::string> StreamJsonDataAsync(std::string fileName, bool, Studio::Data::IO::TextCallback callback,
                                                  bool) override {
        // Noted before the waiting, so the list gives the order of asking and not of arrival.
        Requests.push_back(fileName);
        for (int frame = 0; frame < 3; ++frame) co_await Engine::NextUpdate();
        // Looked up only after the three frames. A file that is absent yields empty text, not an
        // exception.
        const auto file = Files.find(fileName);
        const std::string text = file != Files.end() ? file->second : "";
        if (callback) callback(text);
        co_return text;
    }
    std::string StreamJsonPersistentData(const std::string&, bool, const Studio::Data::IO::TextCallback&) override {
        return "";
    }
    Engine::Task<nlohmann::ordered_json> StreamBsonDataAsync(std::string, BsonRoot) override { co_return {}; }
    Engine::Task<> StreamImageAsync(std::string, Studio::Data::IO::SpriteCallback) override { co_return; }

    Engine::AsyncManualResetEvent Initialised;
    std::map<std::string, std::string> Files;
    std::vector<std::string> Requests;
};

class PagedDataTable : public Testing::GameFixture {
protected:
    PagedDataTable() { Types.Add<PagedTable>("PagedTable"); }

    void SetUp() override {
        GameFixture::SetUp();
        Previous = CoreManager::ContentLoader();
        // The manager gets a plain pointer; the fixture's shared pointer is what keeps the loader
        // alive during the test.
        CoreManager::Provide<Studio::Data::IO::IContentDataLoader>(Loader.get());
        Loader->Files = {
            {"tables/rows.manifest", R"({"DataList": [
                {"Filename": "pages/P1.json", "PIDs": [1, 2]},
                {"Filename": "pages/P2.json", "PIDs": [3]},
                {"Filename": "pages/P3.json", "PIDs": [5, 9]}]})"},
            {"pages/P1.json", R"({"DataList": [{"PID": 1, "Name": "one"}, {"PID": 2, "Name": "two"}]})"},
            {"pages/P2.json", R"({"DataList": [{"PID": 3, "Name": "three"}, {"PID": 1, "Name": "again"}]})"},
            {"pages/P3.json", R"({"DataList": [{"PID": 5, "Name": "five"}]})"},
        };
        Await(Engine::Scenes().LoadSceneAsync("Empty"));
        Table = Build("PagedTable: {}").GetComponent<PagedTable>();
    }

    void TearDown() override {
        // The global slot must let go of the test's loader before the fixture, which owns it, is
        // destroyed.
        CoreManager::Provide<Studio::Data::IO::IContentDataLoader>(Previous);
        GameFixture::TearDown();
    }

    std::string NameOf(int pid) const {
        const Row* row = Table->GetValue(pid);
        // A word instead of a null row, so a missing key fails a comparison and does not crash the
        // test.
        return row ? row->Name : "none";
    }

    std::shared_ptr<MemoryLoader> Loader = std::make_shared<MemoryLoader>();
    Studio::Data::IO::IContentDataLoader* Previous = nullptr;
    PagedTable* Table = nullptr;
};

TEST_F(PagedDataTable, ReadsThePagesInManifestOrderAndKeepsTheFirstOfTwoRowsWithOneKey) {
    ExpectError("Duplicate PID found: 1 in table: tables/rows.manifest");
    Await(Table->LoadTableAsync());
    // Awaiting the load covers the manifest only. The pages still stream in afterwards, which is
    // why IsLoaded() needs further frames.
    EXPECT_TRUE(Table->ManifestPopulated);
    EXPECT_FALSE(Table->IsLoaded());
    StepUntil("the table to load", [&] { return Table->IsLoaded(); });
    EXPECT_THAT(Loader->Requests,
                ElementsAre("tables/rows.manifest", "pages/P1.json", "pages/P2.json", "pages/P3.json"));
    // The second row with key 1, on P2, is not reported as parsed, and key 9 has no row to parse.
    EXPECT_THAT(Table->Parsed, ElementsAre(1, 2, 3, 5));
    EXPECT_EQ(NameOf(1), "one");
    EXPECT_EQ(Table->Completions, 1);
    EXPECT_FALSE(Table->LoadedAtCompletion);
    // Here a page goes by its bare name, without folder or extension. An unknown name answers
    // false.
    EXPECT_TRUE(Table->ManifestCompleted("P2"));
    EXPECT_FALSE(Table->ManifestCompleted("P4"));
    // Loaded once, a table loads nothing more.
    Await(Table->LoadTableAsync());
    // Four requests are the manifest and three pages.
    EXPECT_EQ(Loader->Requests.size(), 4U);
}

TEST_F(PagedDataTable, APrioritisedPageIsReadNext) {
    ExpectError("Duplicate PID found: 1 in table: tables/rows.manifest");
    Await(Table->LoadTableAsync());
    // One frame is too short for P1, which takes three. It is under way and keeps its place, while
    // P2 still waits and can be overtaken.
    Step();
    EXPECT_FALSE(Table->ManifestCompleted("P1"));
    Table->PrioritiseDataPage("pages/P3.json");
    Table->PrioritiseDataPage("P2");  // By its file name without folders: no such entry.
    StepUntil("the table to load", [&] { return Table->IsLoaded(); });
    EXPECT_THAT(Loader->Requests,
                ElementsAre("tables/rows.manifest", "pages/P1.json", "pages/P3.json", "pages/P2.json"));
}

TEST_F(PagedDataTable, LookingUpRows) {
    ExpectError("Duplicate PID found: 1 in table: tables/rows.manifest");
    ExpectError("tried to obtain an entry from pid that is not listed in the manifest");
    // Not awaited, so the look-up below begins before even the manifest has arrived and has to
    // wait for it.
    Table->LoadTableAsyncFireAndForget();
    // A waiting look-up puts its page first; one that no page lists, or that its page lacks, gives nothing.
    EXPECT_EQ(Await(Table->GetValueAsync(5))->Name, "five");
    // Stops the test if the list is too short for the index below. P3 comes third, since the
    // manifest and P1 were asked for before it could be moved forward.
    ASSERT_GE(Loader->Requests.size(), 3U);
    EXPECT_EQ(Loader->Requests[2], "pages/P3.json");
    // Key 9 is listed for P3, but that page has no such row. Key 77 is not listed at all, which
    // accounts for the second expected error.
    EXPECT_EQ(Await(Table->GetValueAsync(9)), nullptr);
    EXPECT_EQ(Await(Table->GetValueAsync(77)), nullptr);
    Await(Table->WaitOnPrioritiseDataPage("P2"));
    EXPECT_TRUE(Table->ManifestCompleted("P2"));
    // Waiting for a page that the manifest does not name has to end, not hang.
    Await(Table->WaitOnPrioritiseDataPage("P4"));

    std::vector<std::string> names;
    // Rows come in the order of the keys asked for: 9 is left out, and the repeated 5 gives its
    // row twice.
    for (const Row* row : Table->GetValues({5, 9, 5, 3})) names.push_back(row->Name);
    EXPECT_THAT(names, ElementsAre("five", "five", "three"));
    // A row that has arrived is given at once, without another request.
    const size_t requests = Loader->Requests.size();
    auto present = Table->GetValueAsync(1);
    EXPECT_TRUE(present.IsCompleted());
    EXPECT_EQ(Loader->Requests.size(), requests);
}

TEST_F(PagedDataTable, AnEmptyManifestLoadsNothing) {
    Loader->Files["tables/rows.manifest"] = "";
    Await(Table->LoadTableAsync());
    // Five frames are more than a file needs, so a page asked for by mistake would have had time
    // to arrive.
    Step(5);
    EXPECT_FALSE(Table->ManifestPopulated);
    EXPECT_FALSE(Table->IsLoaded());
    EXPECT_TRUE(Table->Data.empty());
}

}  // namespace
