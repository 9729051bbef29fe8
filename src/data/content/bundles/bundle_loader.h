// The asset-bundle loader: the bundles' metadata, loads by name after their dependencies, who holds each loaded
// bundle, and the release of bundles that nobody holds. The content loader service owns one; the start-up sequence
// does not initialise it, so until `InitialiseAsync` has read the information files every load finds no metadata.
#pragma once

#include <memory>
#include <optional>

#include "data/content/bundles/asset_bundle.h"
#include "engine/async/signals.h"
#include "engine/base/ordered_map.h"

namespace Studio::Data::Content {

/// One bundle that a load has started. It stays in `LoadedBundles` until its load fails or a release removes it.
struct BundleWrapper {
    std::string Name;
    std::shared_ptr<AssetBundle> Bundle;
    bool LoadedInMemory = false;
    bool IsDependency = false;
    /// Who holds the bundle: a caller's reference, or the name of a bundle that needs it. No duplicates.
    std::vector<std::string> ReferencedAssets;
    /// Set when the load has finished, whether or not it succeeded.
    Engine::AsyncManualResetEvent BundleLoadedWaitHandle;
};

using BundleWrapperPtr = std::shared_ptr<BundleWrapper>;
using BundleMap = Engine::OrderedMap<std::string, BundleWrapperPtr>;

class IBundleLoader {
public:
    virtual ~IBundleLoader() = default;

    virtual Engine::AsyncManualResetEvent& InitialisedWaitHandle() = 0;
    virtual std::shared_ptr<AssetBundle> GetAssetBundle(const std::string& name) const = 0;
    virtual Engine::Task<> InitialiseAsync() = 0;
    virtual Engine::Task<> LoadBundleInfoAsync() = 0;
    virtual void LoadPriorityBundlesAsyncFireAndForget() = 0;
    virtual void DeregisterReferencedAssetEx(std::string assetName, bool unload, bool destroyLoadedObjects,
                                             bool forceUnload) = 0;
    virtual void FetchAllDependencies(const std::string& assetBundleName, std::vector<BundleWrapperPtr>& bundles) = 0;
    virtual void FetchAllDependenciesEx(const std::string& assetBundleName, std::vector<BundleWrapperPtr>& bundles) = 0;
    virtual void FetchAllDependencyInfo(const std::string& assetBundleName, std::vector<AssetBundleInfo>& bundles) = 0;
    virtual Engine::Task<std::shared_ptr<AssetBundle>> LoadAssetBundleAsync(
        std::string assetBundleName, AssetBundleLoadType loadType, bool isDependency, bool loadDependencyIntoMemory,
        std::optional<std::string> referenceName) = 0;
};

/// Fetches bundles from the content bucket, through a cache of the versions already downloaded.
class RemoteBundleLoader : public IBundleLoader {
public:
    static constexpr const char* BundleInfoFile = "config/bundles/android/assetbundle_info.json";
    static constexpr const char* InternalBundleInfoFile = "config/bundles/android/internal_assetbundle_info.json";
    static constexpr const char* PriorityFile = "config/priority_bundles.json";
    static constexpr double CacheExpirationSeconds = 1'209'600.0;

    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return InitialisedWaitHandle_; }
    std::shared_ptr<AssetBundle> GetAssetBundle(const std::string& name) const override;
    std::shared_ptr<AssetBundle> GetDependencyBundle(const std::string& name) const;
    Engine::Task<> InitialiseAsync() override;
    Engine::Task<> LoadBundleInfoAsync() override;
    void LoadPriorityBundlesAsyncFireAndForget() override { LoadPriorityBundlesAsync().Forget(); }
    void DeregisterReferencedAssetEx(std::string assetName, bool unload, bool destroyLoadedObjects,
                                     bool forceUnload) override;
    void FetchAllDependencies(const std::string& assetBundleName, std::vector<BundleWrapperPtr>& bundles) override;
    void FetchAllDependenciesEx(const std::string& assetBundleName, std::vector<BundleWrapperPtr>& bundles) override;
    void FetchAllDependencyInfo(const std::string& assetBundleName, std::vector<AssetBundleInfo>& bundles) override;
    Engine::Task<std::shared_ptr<AssetBundle>> LoadAssetBundleAsync(std::string assetBundleName,
                                                                    AssetBundleLoadType loadType, bool isDependency,
                                                                    bool loadDependencyIntoMemory,
                                                                    std::optional<std::string> referenceName) override;

    void BundleInfoLoaded(const std::string& tempJson);
    void InternalBundleInfoLoaded(const std::string& tempJson);
    void DetectCyclicalDependencies();
    void AddReferenceToDependencies(const std::string& assetBundleName, const std::string& referenceName);
    std::string GetAssetBundlePath(const std::string& bundleName, AssetBundleLoadType loadType) const;

    // The cache of downloaded versions, by normalised bundle name.
    bool IsVersionCached(const std::string& name, const BundleHash& hash) const;
    void ClearCachedVersion(const std::string& name, const BundleHash& hash);
    std::vector<BundleHash> GetCachedVersions(const std::string& name) const;

    /// Lower case, ending in "_bundle".
    static std::string NormaliseName(std::string_view name);

    Engine::OrderedMap<std::string, AssetBundleInfo> AssetBundleMetaData;
    Engine::OrderedMap<std::string, AssetBundleInfo> InternalAssetBundleMetaData;
    BundleMap LoadedBundles;
    BundleMap AssetBundles;
    BundleMap DependencyAssetBundles;
    BundleMap BundlesBeingLoaded;
    Engine::OrderedMap<std::string, std::vector<BundleHash>> CachedVersions;
    double CacheExpirationDelay = 0.0;
    /// The bundles not yet cached that the last priority name needs.
    std::vector<AssetBundleInfo> UncachedPriorityBundles;

protected:
    // The fetches. Nothing is downloaded yet: both complete at once without a bundle, which the loader treats as a
    // failed load.
    virtual Engine::Task<std::shared_ptr<AssetBundle>> LoadBundleFromWebRequestAsync(std::string resolvedBundlePath,
                                                                                     BundleHash hash, uint32_t crc,
                                                                                     bool skipRetry);
    virtual Engine::Task<std::shared_ptr<AssetBundle>> LoadLocalBundleAsync(std::string resolvedBundlePath);
    /// The fetch of one bundle once its dependencies are in: the remote loader goes through the cache, the internal one
    /// reads the application's files.
    virtual Engine::Task<std::shared_ptr<AssetBundle>> FetchAsync(std::string name, AssetBundleInfo info,
                                                                  AssetBundleLoadType loadType);

private:
    Engine::Task<> LoadPriorityBundlesAsync();
    Engine::Task<std::shared_ptr<AssetBundle>> LoadOnChainAsync(std::string assetBundleName,
                                                                AssetBundleLoadType loadType, bool isDependency,
                                                                bool loadDependencyIntoMemory,
                                                                std::optional<std::string> referenceName,
                                                                std::vector<std::string> chain);
    Engine::Task<std::shared_ptr<AssetBundle>> JoinLoadAsync(BundleWrapperPtr wrapper, bool loadDependencyIntoMemory,
                                                             std::optional<std::string> referenceName);
    Engine::Task<> LoadDependenciesAsync(AssetBundleInfo info, AssetBundleLoadType loadType,
                                         bool loadDependencyIntoMemory, std::vector<std::string> chain);
    const AssetBundleInfo* FindByNameHash(const std::string& nameHash) const;
    template <class Collect>
    void Walk(const std::string& name, std::vector<std::string>& expanded, const Collect& collect) const;

    Engine::AsyncManualResetEvent InitialisedWaitHandle_;
};

/// Loads every bundle from the application's own files, without the cache. Nothing in the game builds one.
class InternalBundleLoader : public RemoteBundleLoader {
public:
    void LoadPriorityBundlesAsyncFireAndForget() override {}

protected:
    Engine::Task<std::shared_ptr<AssetBundle>> FetchAsync(std::string name, AssetBundleInfo info,
                                                          AssetBundleLoadType loadType) override;
};

/// Does nothing; its ready signal is never set. Nothing in the game builds one.
class EditorBundleLoader : public IBundleLoader {
public:
    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return InitialisedWaitHandle_; }
    std::shared_ptr<AssetBundle> GetAssetBundle(const std::string&) const override { return nullptr; }
    Engine::Task<> InitialiseAsync() override { return {}; }
    Engine::Task<> LoadBundleInfoAsync() override { return {}; }
    void LoadPriorityBundlesAsyncFireAndForget() override {}
    void DeregisterReferencedAssetEx(std::string, bool, bool, bool) override {}
    void FetchAllDependencies(const std::string&, std::vector<BundleWrapperPtr>&) override {}
    void FetchAllDependenciesEx(const std::string&, std::vector<BundleWrapperPtr>&) override {}
    void FetchAllDependencyInfo(const std::string&, std::vector<AssetBundleInfo>&) override {}
    Engine::Task<std::shared_ptr<AssetBundle>> LoadAssetBundleAsync(std::string, AssetBundleLoadType, bool, bool,
                                                                    std::optional<std::string>) override;

private:
    Engine::AsyncManualResetEvent InitialisedWaitHandle_;
};

}  // namespace Studio::Data::Content
