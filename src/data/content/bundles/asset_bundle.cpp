/*
 * Reads bundle versions from text, names the records' fields for the engine's reflection, and
 * keeps the state of a fetched bundle as plain flags.
 */
#include "data/content/bundles/asset_bundle.h"

#include "engine/async/waits.h"

namespace Studio::Data::Content {

BundleHash BundleHash::Parse(std::string_view text) {
    BundleHash hash;
    if (text.size() != 32) return hash;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        // One bad digit discards the words filled so far, so a half-read version is never
        // returned.
        if (digit < 0) return {};
        // Digits 0 to 15 fill the first word and 16 to 31 the second, highest four bits first: 31
        // zeros followed by "a" give the words 0 and 10.
        uint64_t& word = hash.Words[i / 16];
        word = (word << 4) | static_cast<uint64_t>(digit);
    }
    return hash;
}

void AssetBundleInfo::Describe(Engine::Type<AssetBundleInfo>& type) {
    type.Field("Name", &AssetBundleInfo::Name);
    type.Field("NameHash", &AssetBundleInfo::NameHash);
    type.Field("Hash", &AssetBundleInfo::Hash);
    type.Field("CRC", &AssetBundleInfo::CRC);
    type.Field("Dependencies", &AssetBundleInfo::Dependencies);
}

void AssetBundleMetaInfo::Describe(Engine::Type<AssetBundleMetaInfo>& type) {
    type.Field("ExternalFilesSize", &AssetBundleMetaInfo::ExternalFilesSize);
}

void BundlePriority::Describe(Engine::Type<BundlePriority>& type) {
    type.Field("BundleName", &BundlePriority::BundleName);
}

Engine::Task<> AssetBundle::LoadAllAssetsAsync() {
    // Loads complete on a later frame, never inside the call.
    co_await Engine::NextUpdate();
    AssetsLoaded_ = true;
}

// `AssetsLoaded_` keeps its value, so a caller that needs a usable bundle has to ask `IsUnloaded`
// as well.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    Unloaded_ = true;
    ObjectsDestroyed_ = unloadAllLoadedObjects;
}

}  // namespace Studio::Data::Content
