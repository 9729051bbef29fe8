/*
 * Loads, releases and instantiates assets by address for the reference fields. `LoadAny` takes one
 * hold in the store and keeps its task in a `Hold` that copies of the reference share.
 * `ReleaseAsset` marks that `Hold` as released, which its copies see too, and gives the store's
 * hold back. Instantiating takes no hold, but has the instance keep its template.
 */
#include "engine/assets/asset_reference.h"

#include "engine/assets/asset_store.h"

namespace Engine {
namespace {

Task<std::shared_ptr<Asset>> AssetAfterAsync(Task<> loading, std::shared_ptr<Asset> asset) {
    co_await loading;
    co_return asset;
}

Task<Ref<SceneObject>> InstantiateLaterAsync(std::string address, Ref<SceneObject> parent, Keep keep) {
    co_await NextUpdate();
    if (parent.IsDestroyed()) co_return nullptr;
    const std::shared_ptr<Template> source = Assets().Get<Template>(address);
    if (!source) {
        Log::Error("There is no template at the address '{}'", address);
        co_return nullptr;
    }
    SceneObject& instance = Instantiate(*source, parent.Get(), keep);
    // Keeps the template in memory along with the instance, and is the mark by which
    // `ReleaseInstance` knows it.
    instance.Source = source;
    co_return instance;
}

}  // namespace

Task<std::shared_ptr<Asset>> AssetReference::LoadAny() {
    if (!HasLoad()) {
        if (!Assets().Contains(Address_)) Log::Error("There is no asset at the address '{}'", Address_);
        // `HoldAsync` loads inside the call, so `FindLoaded` below can find the asset before the
        // task has ended.
        Hold_ = std::make_shared<Hold>(Hold{Assets().HoldAsync(Address_)});
    }
    return AssetAfterAsync(Hold_->Loading, Assets().FindLoaded(Address_));
}

std::shared_ptr<Asset> AssetReference::LoadedAny() const {
    return IsLoaded() ? Assets().FindLoaded(Address_) : nullptr;
}

void AssetReference::ReleaseAsset() {
    if (!HasLoad()) return;
    // Marked before the release, since this reference may be gone after it.
    Hold_->Released = true;
    // By copy: the release may free the asset that holds this reference.
    Assets().Release(std::string(Address_));
}

Task<Ref<SceneObject>> AssetReference::InstantiateObjectAsync(Ref<SceneObject> parent, Keep keep) const {
    return InstantiateLaterAsync(Address_, std::move(parent), keep);
}

void AssetReference::ReadAddress(const DataNode& node, Reader& reader, ObjectTest test, const std::type_info& wanted) {
    if (node.IsNull()) return;
    reader.Read(Address_, node);
    if (reader.Checker() && IsValid()) reader.Checker()->ExpectAsset(node, test, wanted);
}

bool ReleaseInstance(SceneObject& instance) {
    if (!instance.Source) return false;
    instance.Destroy();
    return true;
}

}  // namespace Engine
