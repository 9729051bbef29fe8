// The records of the asset-bundle loader: what the information files say of each bundle, and a loaded bundle. A
// bundle is held by the loader that fetched it, and by nobody else.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/reflect/type.h"

namespace Studio::Data::Content {

ENGINE_ENUM(AssetBundleLoadType, Cached, ForceLocal, ForceRemote);

/// A bundle's version, written as 32 hexadecimal digits.
struct BundleHash {
    /// All zero for text that is no such number.
    static BundleHash Parse(std::string_view text);
    bool operator==(const BundleHash&) const = default;

    std::array<uint64_t, 2> Words{};
};

/// One bundle in the information files.
struct AssetBundleInfo {
    static void Describe(Engine::Type<AssetBundleInfo>& type);
    bool IsEmpty() const { return Name.empty(); }
    bool operator==(const AssetBundleInfo&) const = default;

    std::string Name;
    /// Names the bundle's file; other bundles list this as their dependency.
    std::string NameHash;
    std::string Hash;
    uint32_t CRC = 0;
    std::vector<std::string> Dependencies;
};

/// Declared by the information files' tools; the loader reads neither.
struct AssetBundleMetaInfo {
    static void Describe(Engine::Type<AssetBundleMetaInfo>& type);
    int64_t ExternalFilesSize = 0;
};

struct BundlePriority {
    static void Describe(Engine::Type<BundlePriority>& type);
    std::string BundleName;
};

/// A fetched bundle. Its assets load all at once, and unloading can take the objects made from them along.
class AssetBundle {
public:
    explicit AssetBundle(std::string name, bool isScene = false) : Name_(std::move(name)), IsScene_(isScene) {}

    const std::string& Name() const { return Name_; }
    bool IsStreamedSceneAssetBundle() const { return IsScene_; }

    Engine::Task<> LoadAllAssetsAsync();
    void Unload(bool unloadAllLoadedObjects);

    bool AssetsLoaded() const { return AssetsLoaded_; }
    bool IsUnloaded() const { return Unloaded_; }
    bool ObjectsDestroyed() const { return ObjectsDestroyed_; }

private:
    std::string Name_;
    bool IsScene_ = false;
    bool AssetsLoaded_ = false;
    bool Unloaded_ = false;
    bool ObjectsDestroyed_ = false;
};

}  // namespace Studio::Data::Content
