/*
 * Tests how asset bundles are found, fetched, shared and unloaded, with a loader whose web
 * requests are replaced by a list of names that exist. Records feeds the loader its bundle
 * information, Load requests a bundle on behalf of a named reference, and References shows who
 * holds it. A bundle stays loaded while something refers to it, and a bundle that depends on
 * another counts as a reference to that one. Records has to come before Load, because a name
 * without a record yields nothing.
 */
#include "data/content/bundles/bundle_loader.h"
#include "core/core_manager.h"
#include "core/startup/version_to_server.h"
#include "engine/async/waits.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Data::Content;
using Studio::Core::CoreManager;
using BundlePtr = std::shared_ptr<AssetBundle>;

/// A loader whose fetches answer on the next frame, for the bundles whose hashed names are `Available`.
class FakeFetchLoader : public RemoteBundleLoader {
public:
    std::vector<std::string> Available;
    std::vector<std::string> Fetches;

protected:
    // The path is noted before the wait, so Fetches counts requests that are still under way as
    // well. The wait for the next frame leaves a gap in which a second request can arrive.
    Engine::Task<BundlePtr> LoadBundleFromWebRequestAsync(std::string path, BundleHash, uint32_t, bool) override {
        Fetches.push_back(path);
        co_await Engine::NextUpdate();
        for (const std::string& hashed : Available) {
            // The match is by substring, since the path also holds folders and may hold a query. A
            // hashed name must therefore not be part of another: "ha" would also be found in a
            // path to "hab".
            if (path.find(hashed) != std::string::npos) co_return std::make_shared<AssetBundle>(hashed);
        }
        co_return nullptr;
    }
};

class BundleLoader : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        CoreManager::SetVersionToServer({.GCBucket = "bucket"});
    }

    /// Each record as "name: hashed dependency, ...".
    void Records(std::initializer_list<std::pair<const char*, std::vector<std::string>>> records) {
        std::string json = R"({"DataList": [)";
        for (const auto& [name, dependencies] : records) {
            std::string list;
            for (const std::string& dependency : dependencies)
                list += (list.empty() ? "\"" : ", \"") + dependency + "\"";
            // The name "a" with the dependency "hb" becomes the record a_bundle with the hashed
            // name ha and the dependency list ["hb"]. Dependencies are given by hashed name, not
            // by bundle name. The comma is left out just for the first record, when the text still
            // ends with the opening bracket.
            json += fmt::format(
                R"({}{{"Name": "{}_bundle", "NameHash": "h{}", "Hash": "{:032}", "CRC": 7, "Dependencies": [{}]}})",
                json.ends_with('[') ? "" : ", ", name, name, 1, list);
            // Each recorded bundle can also be fetched; a test that wants a failure clears the
            // list afterwards.
            Loader.Available.push_back(fmt::format("h{}", name));
        }
        Loader.BundleInfoLoaded(json + "]}");
    }

    BundlePtr Load(const std::string& name, const char* reference,
                   AssetBundleLoadType type = AssetBundleLoadType::ForceLocal) {
        return Await(Loader.LoadAssetBundleAsync(name, type, false, true, std::string(reference)));
    }

    // The name must be the full one, such as "maps_bundle". A bundle that is not loaded gives an
    // empty list, the same as one without references.
    std::vector<std::string> References(const std::string& name) {
        const BundleWrapperPtr* wrapper = Loader.LoadedBundles.Find(name);
        return wrapper ? (*wrapper)->ReferencedAssets : std::vector<std::string>{};
    }

    FakeFetchLoader Loader;
};

TEST_F(BundleLoader, AHashedNameThatLeadsOutOfItsFolderGivesNoPath) {
    ExpectError("would lead out of the bucket");
    ExpectError("leads out of its folder");
    for (const auto type : {AssetBundleLoadType::ForceRemote, AssetBundleLoadType::ForceLocal})
        EXPECT_EQ(Loader.GetAssetBundlePath("../../h", type), "");
    EXPECT_THAT(Loader.GetAssetBundlePath("h", AssetBundleLoadType::ForceRemote),
                testing::HasSubstr("bucket/bundles/android/h?"));
}

TEST_F(BundleLoader, NamesAreNormalisedAndUnknownOnesYieldNothing) {
    ExpectError("Could not find asset bundle meta for bunlde name: heroes_bundle");
    EXPECT_EQ(Load("Heroes", "a"), nullptr) << "nothing has been read yet";
    // The failed request must not leave an empty entry behind, or a later load could take it for a
    // loaded bundle.
    EXPECT_TRUE(Loader.LoadedBundles.empty());

    Records({{"heroes", {}}});
    const BundlePtr bundle = Load("HEROES", "a");
    ASSERT_NE(bundle, nullptr);
    // Upper case and a missing "_bundle" lead to the same entry, so the second load gives the same
    // pointer without another fetch.
    EXPECT_EQ(Load("heroes_bundle", "b"), bundle);
    EXPECT_EQ(Loader.Fetches.size(), 1u);
}

TEST_F(BundleLoader, ConcurrentRequestsShareOneFetchAndBothReferences) {
    Records({{"maps", {}}});
    // Both requests are made before either is awaited, so the second meets the first one's
    // unfinished fetch.
    auto first = Loader.LoadAssetBundleAsync("maps", AssetBundleLoadType::ForceLocal, false, true, std::string("one"));
    auto second = Loader.LoadAssetBundleAsync("maps", AssetBundleLoadType::ForceLocal, false, true, std::string("two"));
    const BundlePtr a = Await(std::move(first));
    const BundlePtr b = Await(std::move(second));
    EXPECT_EQ(a, b);
    EXPECT_EQ(Loader.Fetches.size(), 1u);
    EXPECT_EQ(References("maps_bundle"), (std::vector<std::string>{"one", "two"}));
}

TEST_F(BundleLoader, ReleasingTheLastReferenceUnloadsTheBundleAndItsDependencies) {
    // No record has the hashed name hmissing, and a must load all the same.
    Records({{"a", {"hb", "hmissing"}}, {"b", {}}});
    const BundlePtr a = Load("a", "screen");
    const BundlePtr b = Loader.LoadedBundles.At("b_bundle")->Bundle;
    // The dependency is held in the name of the bundle that needs it, not of the screen that asked
    // for that bundle.
    EXPECT_EQ(References("b_bundle"), std::vector<std::string>{"a_bundle"});
    EXPECT_TRUE(b->AssetsLoaded()) << "a dependency is loaded into memory";

    Loader.DeregisterReferencedAssetEx("screen", false, true, false);
    EXPECT_FALSE(a->IsUnloaded()) << "without unload only the reference goes";
    EXPECT_TRUE(Loader.LoadedBundles.Contains("a_bundle"));

    // The call above dropped the reference, so it has to be taken again before it can be released
    // with unload.
    Load("a", "screen");
    Loader.DeregisterReferencedAssetEx("screen", true, true, false);
    EXPECT_TRUE(a->IsUnloaded());
    // With a gone, b has lost its one reference and follows it.
    EXPECT_TRUE(b->IsUnloaded());
    EXPECT_TRUE(b->ObjectsDestroyed());
    EXPECT_TRUE(Loader.LoadedBundles.empty());
}

TEST_F(BundleLoader, ForceUnloadTakesTheClosureEvenWhenOthersHoldIt) {
    Records({{"a", {"hb"}}, {"b", {}}});
    Load("a", "screen");
    const BundlePtr b = Load("b", "other");
    // Here b is held by both a_bundle and "other"; unloading a takes away just the first.
    Loader.DeregisterReferencedAssetEx("screen", true, false, false);
    EXPECT_FALSE(b->IsUnloaded()) << "another reference holds it";

    Load("a", "screen");
    // The last argument forces the unload, so b goes although "other" has not released it.
    Loader.DeregisterReferencedAssetEx("screen", true, false, true);
    EXPECT_TRUE(b->IsUnloaded());
}

TEST_F(BundleLoader, BundlesThatNeedEachOtherLoadInsteadOfWaitingForEver) {
    ExpectError("Cyclical ref detected: a_bundle : b_bundle");
    ExpectError("Cyclical ref detected: b_bundle : a_bundle");
    Records({{"a", {"hb"}}, {"b", {"ha"}}});
    // This second list names its dependencies by bundle name, once behind a folder, where the
    // records above use hashed names.
    Loader.InternalBundleInfoLoaded(
        R"({"DataList": [{"Name": "a_bundle", "Dependencies": ["x/b_bundle"]}, {"Name": "b_bundle", "Dependencies": ["a_bundle"]}]})");

    const BundlePtr a = Load("a", "screen");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(References("b_bundle"), std::vector<std::string>{"a_bundle"});
    // The cycle is recorded in both directions: a is held by the screen and by b, while b is held
    // by a.
    EXPECT_EQ(References("a_bundle"), (std::vector<std::string>{"screen", "b_bundle"}));
    std::vector<BundleWrapperPtr> closure;
    Loader.FetchAllDependenciesEx("a_bundle", closure);
    EXPECT_EQ(closure.size(), 2u) << "the walk ends at a bundle it has expanded";
}

TEST_F(BundleLoader, AFailedFetchIsLoggedAndCachedLoadsTryTheBucketAgain) {
    ExpectError("Failed to load asset bundle: gone_bundle, hgone");
    ExpectError("Failed to load asset bundle: gone_bundle, hgone");
    Records({{"gone", {}}});
    Loader.Available.clear();
    EXPECT_EQ(Load("gone", "x", AssetBundleLoadType::Cached), nullptr);
    // A cached load makes two fetches, and the second goes to the bucket. The forced remote load
    // below has nowhere else to turn and stops after one.
    EXPECT_EQ(Loader.Fetches.size(), 2u);
    EXPECT_NE(Loader.Fetches.back().find("bucket/bundles/android/hgone"), std::string::npos);
    EXPECT_FALSE(Loader.LoadedBundles.Contains("gone_bundle"));

    Loader.Fetches.clear();
    EXPECT_EQ(Load("gone", "x", AssetBundleLoadType::ForceRemote), nullptr);
    EXPECT_EQ(Loader.Fetches.size(), 1u);
}

}  // namespace
