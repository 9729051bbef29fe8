/*
 * Loads asset bundles by name, dependencies first, and lets them go once nothing refers to them.
 * The information files have to be read before a load, since a name without a record fails. A load
 * enters its wrapper in `LoadedBundles` before its first wait, and later loads of that name join
 * it through the wrapper's wait handle. The names in `ReferencedAssets`, of assets or of dependent
 * bundles, decide at release what may be unloaded. `FetchAsync` is the step that chooses where a
 * bundle comes from, and the internal loader has its own.
 */
#include "data/content/bundles/bundle_loader.h"

#include "core/core_extensions.h"
#include "core/core_manager.h"
#include "core/studio_debug.h"
#include "data/content/i_content_data_loader.h"
#include "data/content/loaders/content_data_loader_base.h"
#include "data/content/serialisable_content_data_list.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "platform/deployment.h"
#include "platform/services.h"

namespace Studio::Data::Content {

using Engine::Task;
using BundlePtr = std::shared_ptr<AssetBundle>;

namespace {

void AddUnique(std::vector<std::string>& names, const std::string& name) {
    if (std::ranges::find(names, name) == names.end()) names.push_back(name);
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

/// The part after the last "/".
std::string LastPart(const std::string& entry) {
    const size_t slash = entry.rfind('/');
    return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

// Drops the bundle from the result, so that loads fit the list of plain tasks that `WhenAll` waits
// for.
Task<> Settle(Task<BundlePtr> load) {
    co_await load;
}

IO::IContentDataLoader& Files() {
    return Core::CoreManager::Require<IO::IContentDataLoader>();
}

}  // namespace

// Lower case comes first, so the suffix is recognised in either case: "Menu" and "MENU_BUNDLE"
// both give "menu_bundle". Records are stored under their `Name` as written, so a record is found
// by a load only if its name already has this form.
std::string RemoteBundleLoader::NormaliseName(std::string_view name) {
    std::string normalised = Engine::ToLower(name);
    if (!normalised.ends_with("_bundle")) normalised += "_bundle";
    return normalised;
}

// The name is looked up as given, without `NormaliseName`. Null stands both for an unknown name
// and for a wrapper whose bundle has not arrived.
BundlePtr RemoteBundleLoader::GetAssetBundle(const std::string& name) const {
    const BundleWrapperPtr* wrapper = AssetBundles.Find(name);
    return wrapper && *wrapper ? (*wrapper)->Bundle : nullptr;
}

BundlePtr RemoteBundleLoader::GetDependencyBundle(const std::string& name) const {
    const BundleWrapperPtr* wrapper = DependencyAssetBundles.Find(name);
    return wrapper && *wrapper ? (*wrapper)->Bundle : nullptr;
}

// Metadata

Task<> RemoteBundleLoader::InitialiseAsync() {
    co_await LoadBundleInfoAsync();
}

Task<> RemoteBundleLoader::LoadBundleInfoAsync() {
    // Emptied first, so a reload does not keep records that the new file no longer lists.
    AssetBundleMetaData.clear();
    // The order matters: the handler of the second file checks the records of both for cycles and
    // then reports the loader as initialised.
    co_await Files().StreamJsonDataAsync(BundleInfoFile, true,
                                         [this](const std::string& text) { BundleInfoLoaded(text); });
    co_await Files().StreamJsonDataAsync(InternalBundleInfoFile, true,
                                         [this](const std::string& text) { InternalBundleInfoLoaded(text); });
}

void RemoteBundleLoader::BundleInfoLoaded(const std::string& tempJson) {
    for (auto& info :
         Framework::SerialisableContentDataList<AssetBundleInfo>::FromJson(tempJson, BundleInfoFile).DataList)
        AssetBundleMetaData.TryAdd(info.Name, info);
    CacheExpirationDelay = CacheExpirationSeconds;
}

void RemoteBundleLoader::InternalBundleInfoLoaded(const std::string& tempJson) {
    for (auto& info :
         Framework::SerialisableContentDataList<AssetBundleInfo>::FromJson(tempJson, InternalBundleInfoFile).DataList)
        InternalAssetBundleMetaData.TryAdd(info.Name, info);
    // Both sets of records are in place by now. The handle is set last, so whoever waits on it
    // finds them filled and checked.
    DetectCyclicalDependencies();
    InitialisedWaitHandle_.Set();
}

void RemoteBundleLoader::DetectCyclicalDependencies() {
    Engine::OrderedMap<std::string, std::vector<std::string>> graph;
    const auto addAll = [&](const Engine::OrderedMap<std::string, AssetBundleInfo>& records) {
        for (const auto& [name, info] : records) {
            // The internal records are added first, so for a name in both sets the internal one
            // supplies the entries.
            if (graph.Contains(name)) continue;
            std::vector<std::string> entries;
            for (const std::string& dependency : info.Dependencies) entries.push_back(LastPart(dependency));
            graph.TryAdd(name, std::move(entries));
        }
    };
    addAll(InternalAssetBundleMetaData);
    addAll(AssetBundleMetaData);
    for (const auto& [name, entries] : graph) {
        for (const std::string& entry : entries) {
            const std::vector<std::string>* back = graph.Find(entry);
            // Two bundles that list each other are logged twice, once from each side, and a bundle
            // that lists itself is logged as well. Nothing is removed from the records: a load
            // copes with cycles through its chain.
            if (back && Holds(*back, name)) Engine::Log::Error("Cyclical ref detected: {} : {}", name, entry);
        }
    }
}

// Dependency walks

const AssetBundleInfo* RemoteBundleLoader::FindByNameHash(const std::string& nameHash) const {
    // The records are keyed by name while dependencies are given by name hash, hence the scan. The
    // pointer leads into the map and lasts no longer than the record, so a caller that waits has
    // to copy what it needs first.
    for (const auto& [name, info] : AssetBundleMetaData)
        if (info.NameHash == nameHash) return &info;
    return nullptr;
}

// Visits a bundle and then its dependencies, depth first, handing each record to `collect` once.
// `expanded` both prevents repeats and ends cycles: if A needs B and C, and both need D, the order
// is A, B, D, C. A dependency without a record is passed over silently.
template <class Collect>
void RemoteBundleLoader::Walk(const std::string& name, std::vector<std::string>& expanded,
                              const Collect& collect) const {
    const AssetBundleInfo* info = AssetBundleMetaData.Find(name);
    if (!info || info->IsEmpty() || Holds(expanded, name)) return;
    expanded.push_back(name);
    collect(name, *info);
    for (const std::string& dependency : info->Dependencies) {
        if (const AssetBundleInfo* found = FindByNameHash(dependency)) Walk(found->Name, expanded, collect);
    }
}

// Collects wrappers that are already held and starts no load. `AssetBundles` is asked first, and
// `DependencyAssetBundles` only for a name it lacks.
void RemoteBundleLoader::FetchAllDependencies(const std::string& assetBundleName,
                                              std::vector<BundleWrapperPtr>& bundles) {
    std::vector<std::string> expanded;
    Walk(assetBundleName, expanded, [&](const std::string& name, const AssetBundleInfo&) {
        const BundleWrapperPtr* wrapper = AssetBundles.Find(name);
        if (!wrapper) wrapper = DependencyAssetBundles.Find(name);
        if (wrapper && *wrapper && std::ranges::find(bundles, *wrapper) == bundles.end()) bundles.push_back(*wrapper);
    });
}

// The same walk over `LoadedBundles`, and the named bundle itself is part of the result. A bundle
// that is not loaded is left out, yet its own dependencies are still visited. Results are added to
// what `bundles` holds, so one list can gather several walks without duplicates.
void RemoteBundleLoader::FetchAllDependenciesEx(const std::string& assetBundleName,
                                                std::vector<BundleWrapperPtr>& bundles) {
    std::vector<std::string> expanded;
    Walk(assetBundleName, expanded, [&](const std::string& name, const AssetBundleInfo&) {
        const BundleWrapperPtr* wrapper = LoadedBundles.Find(name);
        if (wrapper && *wrapper && std::ranges::find(bundles, *wrapper) == bundles.end()) bundles.push_back(*wrapper);
    });
}

void RemoteBundleLoader::FetchAllDependencyInfo(const std::string& assetBundleName,
                                                std::vector<AssetBundleInfo>& bundles) {
    std::vector<std::string> expanded;
    Walk(assetBundleName, expanded, [&](const std::string&, const AssetBundleInfo& info) {
        // Compares whole records, not just names, so two records with one name but different
        // hashes would both be kept.
        if (std::ranges::find(bundles, info) == bundles.end()) bundles.push_back(info);
    });
}

void RemoteBundleLoader::AddReferenceToDependencies(const std::string& assetBundleName,
                                                    const std::string& referenceName) {
    std::vector<BundleWrapperPtr> closure;
    FetchAllDependenciesEx(assetBundleName, closure);
    // References are a set, not a count: however often one asset asks for a bundle, it is listed
    // once, and a single release removes it.
    for (const BundleWrapperPtr& wrapper : closure) AddUnique(wrapper->ReferencedAssets, referenceName);
}

// Loading

Task<BundlePtr> RemoteBundleLoader::LoadAssetBundleAsync(std::string assetBundleName, AssetBundleLoadType loadType,
                                                         bool isDependency, bool loadDependencyIntoMemory,
                                                         std::optional<std::string> referenceName) {
    // The chain starts empty, as no other load led to this one.
    return LoadOnChainAsync(std::move(assetBundleName), loadType, isDependency, loadDependencyIntoMemory,
                            std::move(referenceName), {});
}

/// A bundle whose load has begun: wait for it, and take what this load asks for beyond it.
Task<BundlePtr> RemoteBundleLoader::JoinLoadAsync(BundleWrapperPtr wrapper, bool loadDependencyIntoMemory,
                                                  std::optional<std::string> referenceName) {
    // Noted before the wait, so that a release in the meantime sees the bundle as still wanted.
    if (referenceName) AddUnique(wrapper->ReferencedAssets, *referenceName);
    co_await wrapper->BundleLoadedWaitHandle.WaitAsync();
    if (wrapper->IsDependency && loadDependencyIntoMemory && !wrapper->LoadedInMemory && wrapper->Bundle) {
        // Set before the assets are loaded, so another load that joins during the wait does not
        // start the same work again.
        wrapper->LoadedInMemory = true;
        co_await wrapper->Bundle->LoadAllAssetsAsync();
    }
    // Has to follow the wait: the walk finds only bundles in `LoadedBundles`, and the dependencies
    // enter it while this bundle loads.
    if (referenceName) AddReferenceToDependencies(wrapper->Name, *referenceName);
    co_return wrapper->Bundle;
}

/// Loads, side by side, the dependencies of the bundle last on `chain`, each referenced by it.
Task<> RemoteBundleLoader::LoadDependenciesAsync(AssetBundleInfo info, AssetBundleLoadType loadType,
                                                 bool loadDependencyIntoMemory, std::vector<std::string> chain) {
    // Refers into this coroutine's own copy of `chain`, which therefore must not change here. The
    // loads started below receive copies of both.
    const std::string& name = chain.back();
    std::vector<Task<>> dependencies;
    for (const std::string& entry : info.Dependencies) {
        const AssetBundleInfo* dependency = FindByNameHash(entry);
        if (!dependency) continue;
        // If A and B need each other, loading A starts B with the chain A. B then finds A on its
        // chain, adds itself to A's references and goes on to its own fetch, after which A can
        // finish.
        if (Holds(chain, dependency->Name)) {
            // Already loading further up this chain: it is held by this bundle, and finishes after it.
            if (const BundleWrapperPtr* above = LoadedBundles.Find(dependency->Name))
                AddUnique((*above)->ReferencedAssets, name);
            continue;
        }
        dependencies.push_back(
            Settle(LoadOnChainAsync(dependency->Name, loadType, true, loadDependencyIntoMemory, name, chain)));
    }
    // A dependency that fails has logged its error and its null result is dropped, so the bundle
    // that needs it is still fetched.
    co_await Engine::WhenAll(std::move(dependencies));
}

/// `chain` holds the bundles whose loads led to this one. Bundles that depend on each other would otherwise wait on
/// each other's loads for ever, so a bundle on the chain is only referenced, not awaited.
Task<BundlePtr> RemoteBundleLoader::LoadOnChainAsync(std::string assetBundleName, AssetBundleLoadType loadType,
                                                     bool isDependency, bool loadDependencyIntoMemory,
                                                     std::optional<std::string> referenceName,
                                                     std::vector<std::string> chain) {
    // From here on the normalised name is the key, in the records, in `LoadedBundles` and on the
    // chain, so different spellings of a name share one load.
    const std::string name = NormaliseName(assetBundleName);
    const AssetBundleInfo* found = AssetBundleMetaData.Find(name);
    if (!found || found->IsEmpty()) {
        Core::StudioDebug::LogError("Could not find asset bundle meta for bunlde name: " + name);
        co_return nullptr;
    }
    // A copy, because `LoadBundleInfoAsync` may clear the records while this load waits.
    const AssetBundleInfo info = *found;

    if (const BundleWrapperPtr* loading = LoadedBundles.Find(name))
        co_return co_await JoinLoadAsync(*loading, loadDependencyIntoMemory, std::move(referenceName));

    auto wrapper = std::make_shared<BundleWrapper>();
    wrapper->Name = name;
    wrapper->IsDependency = isDependency;
    if (referenceName) AddUnique(wrapper->ReferencedAssets, *referenceName);
    // Nothing waits between the lookup above and this entry, so a second load of the name finds
    // the wrapper and joins instead of fetching again.
    LoadedBundles.TryAdd(name, wrapper);

    chain.push_back(name);
    // The dependencies are finished before the bundle itself is fetched, except those further up
    // the chain.
    co_await LoadDependenciesAsync(info, loadType, loadDependencyIntoMemory, std::move(chain));

    wrapper->Bundle = co_await FetchAsync(name, info, loadType);
    if (!wrapper->Bundle) {
        Engine::Log::Error("Failed to load asset bundle: {}, {}", name, info.NameHash);
        // During the waits above a release may have removed this entry and a new load put its own
        // in place. Comparing the wrappers keeps this failure from removing the newer one.
        if (const BundleWrapperPtr* current = LoadedBundles.Find(name); current && *current == wrapper)
            LoadedBundles.Remove(name);
        // Set on failure too, or the loads that joined this one would wait for ever. They find no
        // bundle in the wrapper and return null as well.
        wrapper->BundleLoadedWaitHandle.Set();
        co_return nullptr;
    }
    if (isDependency && loadDependencyIntoMemory) {
        // A scene bundle is logged and its assets are not loaded, but it is still returned as a
        // loaded dependency.
        if (wrapper->Bundle->IsStreamedSceneAssetBundle()) {
            Engine::Log::Error("Dependency on a scene file detected. Bundle: {} is dependent on: {}", name,
                               wrapper->Bundle->Name());
        } else {
            co_await wrapper->Bundle->LoadAllAssetsAsync();
            wrapper->LoadedInMemory = true;
        }
    }
    // Comes after the assets are in memory, so a load that joined sees `LoadedInMemory` already
    // set and does not load them a second time.
    wrapper->BundleLoadedWaitHandle.Set();
    co_return wrapper->Bundle;
}

Task<BundlePtr> RemoteBundleLoader::FetchAsync(std::string name, AssetBundleInfo info, AssetBundleLoadType loadType) {
    // Both paths are built whatever the load type, so a name that would lead out of the bucket is
    // logged even when the local copy is asked for.
    const std::string remotePath = GetAssetBundlePath(info.NameHash, AssetBundleLoadType::ForceRemote);
    const std::string localPath = GetAssetBundlePath(info.NameHash, AssetBundleLoadType::ForceLocal);
    const BundleHash hash = BundleHash::Parse(info.Hash);
    switch (loadType) {
        case AssetBundleLoadType::Cached: {
            // A version in the cache answers from there; otherwise the application's copy, then the bucket's.
            if (IsVersionCached(name, hash))
                co_return co_await LoadBundleFromWebRequestAsync(remotePath, hash, info.CRC, false);
            BundlePtr bundle = co_await LoadBundleFromWebRequestAsync(localPath, hash, info.CRC, false);
            if (!bundle) bundle = co_await LoadBundleFromWebRequestAsync(remotePath, hash, info.CRC, false);
            co_return bundle;
        }
        case AssetBundleLoadType::ForceLocal:
            co_return co_await LoadBundleFromWebRequestAsync(localPath, hash, info.CRC, false);
        case AssetBundleLoadType::ForceRemote:
            // Forgets this version first, so that `IsVersionCached` no longer answers for it.
            // Other versions of the bundle stay listed.
            ClearCachedVersion(name, hash);
            co_return co_await LoadBundleFromWebRequestAsync(remotePath, hash, info.CRC, false);
    }
    co_return nullptr;
}

Task<BundlePtr> RemoteBundleLoader::LoadBundleFromWebRequestAsync(std::string /*resolvedBundlePath*/,
                                                                  BundleHash /*hash*/, uint32_t /*crc*/,
                                                                  bool /*skipRetry*/) {
    co_return nullptr;
}

Task<BundlePtr> RemoteBundleLoader::LoadLocalBundleAsync(std::string /*resolvedBundlePath*/) {
    co_return nullptr;
}

std::string RemoteBundleLoader::GetAssetBundlePath(const std::string& bundleName, AssetBundleLoadType loadType) const {
    // Load types other than `ForceRemote` give the local path. The remote one is the endpoint, the
    // bucket, "/bundles/android/" and the file name, so "ab12" in the bucket "game" ends in
    // "game/bundles/android/ab12" before it goes through `URLAntiCacheRandomizer`.
    if (loadType == AssetBundleLoadType::ForceRemote) {
        const std::string bucket = Core::CoreManager::GCBucketName();
        // Both parts are checked, since either could change where the address leads. A refusal
        // gives the empty path, not an exception.
        if (!Engine::StaysInside(bucket, true) || !Engine::StaysInside(bundleName)) {
            Core::StudioDebug::LogError("The asset bundle {} of the bucket {} would lead out of the bucket", bundleName,
                                        bucket);
            return {};
        }
        return Core::CoreExtensions::URLAntiCacheRandomizer(Platform::Deployment().DownloadEndpoint + bucket +
                                                            "/bundles/android/" + bundleName);
    }
    // The name comes from downloaded metadata, so one that would lead out of the data folder gives the empty path.
    return IO::ContentDataLoaderBase::GetStreamingAssetFilePath("AssetBundles/" + bundleName).string();
}

// The cache

bool RemoteBundleLoader::IsVersionCached(const std::string& name, const BundleHash& hash) const {
    const std::vector<BundleHash>* versions = CachedVersions.Find(name);
    // The version has to match exactly: a bundle cached only under another hash counts as not
    // cached.
    return versions && std::ranges::find(*versions, hash) != versions->end();
}

void RemoteBundleLoader::ClearCachedVersion(const std::string& name, const BundleHash& hash) {
    if (std::vector<BundleHash>* versions = CachedVersions.Find(name)) std::erase(*versions, hash);
}

std::vector<BundleHash> RemoteBundleLoader::GetCachedVersions(const std::string& name) const {
    return CachedVersions.ValueOr(name);
}

// Releasing

void RemoteBundleLoader::DeregisterReferencedAssetEx(std::string assetName, bool unload, bool destroyLoadedObjects,
                                                     bool forceUnload) {
    // Collects the bundles that lose a reference here. `assetName` is a copy, so it stays intact
    // even if the caller passed a string from one of the lists being erased from.
    std::vector<BundleWrapperPtr> released;
    for (const auto& [name, wrapper] : LoadedBundles) {
        if (std::erase(wrapper->ReferencedAssets, assetName) > 0 &&
            std::ranges::find(released, wrapper) == released.end())
            released.push_back(wrapper);
    }
    // The references are gone by this point even if nothing is to be unloaded; the bundles
    // themselves stay in `LoadedBundles`.
    if (!unload) return;

    std::vector<BundleWrapperPtr> closure;
    // Dependencies are candidates too, but unless the unload is forced, those that something still
    // refers to drop out below.
    for (const BundleWrapperPtr& wrapper : released) FetchAllDependenciesEx(wrapper->Name, closure);
    if (!forceUnload)
        std::erase_if(closure, [](const BundleWrapperPtr& wrapper) { return !wrapper->ReferencedAssets.empty(); });

    // Walks its own list of shared pointers, because the recursive call removes entries from
    // `LoadedBundles`.
    for (const BundleWrapperPtr& wrapper : closure) {
        if (!wrapper->Bundle) continue;
        // Releases what this bundle held in turn. Say an asset refers to A, and A to B: B is first
        // spared because A refers to it, then this call takes A's reference away and unloads B,
        // and A follows. The call is never forced, so a dependency shared with another bundle
        // survives. When the name is `assetName` itself, its references were already erased above.
        if (wrapper->Name != assetName) DeregisterReferencedAssetEx(wrapper->Name, true, destroyLoadedObjects, false);
        wrapper->Bundle->Unload(destroyLoadedObjects);
    }
    for (const BundleWrapperPtr& wrapper : closure) LoadedBundles.Remove(wrapper->Name);
}

// The priority scan

Task<> RemoteBundleLoader::LoadPriorityBundlesAsync() {
    // Finds out which priority bundles are not cached; no bundle load starts here.
    const std::string text = co_await Files().StreamJsonDataAsync(PriorityFile, true);
    const std::optional<Engine::DataNode> file = Engine::ParseJson(text, PriorityFile);
    // Text that does not parse, or is not a map, ends the scan and leaves the earlier result
    // untouched.
    if (!file || !Engine::Reader().ExpectMap(*file)) co_return;
    for (const std::string& listed : Engine::ReadRows<std::string>((*file)["DataList"])) {
        const std::string name = NormaliseName(listed);
        const AssetBundleInfo* info = AssetBundleMetaData.Find(name);
        // A listed name without a record is logged, whereas an empty record is skipped without a
        // word.
        if (!info) {
            Core::StudioDebug::LogError("PRIO BUNDLE: " + name + " meta data not found");
            continue;
        }
        if (info->IsEmpty()) continue;
        std::vector<AssetBundleInfo> closure;
        FetchAllDependencyInfo(name, closure);
        UncachedPriorityBundles.clear();
        for (const AssetBundleInfo& record : closure) {
            // The bundle's dependencies are checked like the bundle itself, each against the
            // version its own record asks for.
            const std::vector<BundleHash> versions = GetCachedVersions(record.Name);
            if (std::ranges::find(versions, BundleHash::Parse(record.Hash)) == versions.end())
                UncachedPriorityBundles.push_back(record);
        }
    }
}

// The other two loaders

Task<BundlePtr> InternalBundleLoader::FetchAsync(std::string /*name*/, AssetBundleInfo info,
                                                 AssetBundleLoadType /*loadType*/) {
    // The load type plays no part: the internal loader reads its file from the local path. The
    // path is passed by value, so the returned task does not depend on this call's variables.
    return LoadLocalBundleAsync(GetAssetBundlePath(info.NameHash, AssetBundleLoadType::ForceLocal));
}

Task<BundlePtr> EditorBundleLoader::LoadAssetBundleAsync(std::string, AssetBundleLoadType, bool, bool,
                                                         std::optional<std::string>) {
    co_return nullptr;
}

}  // namespace Studio::Data::Content
