// Fields that name an asset to be loaded on request. The content build checks the address and the asset's class.
#pragma once

#include "engine/assets/template.h"

namespace Engine {

/// An address, and at most one hold on it. Loading through a reference that is loaded or loading starts nothing new,
/// and releasing one that is not loaded is harmless. A copy of a loaded reference shares its hold.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string address) : Address_(std::move(address)) {}

    const std::string& Address() const { return Address_; }

    /// Whether it names an asset at all.
    bool IsValid() const { return !Address_.empty(); }

    /// Whether a load has been started and not released; `IsLoaded` adds that it has ended.
    bool HasLoad() const { return Hold_ && !Hold_->Released; }
    bool IsLoaded() const { return HasLoad() && Hold_->Loading.IsCompleted(); }

    /// Gives null for an asset of another class, and logs an error for an unknown address.
    template <class T>
    Task<std::shared_ptr<T>> LoadAs() {
        return CastAsync<T>(LoadAny());
    }

    /// Null until loaded.
    template <class T>
    std::shared_ptr<T> LoadedAs() const {
        return std::dynamic_pointer_cast<T>(LoadedAny());
    }

    void ReleaseAsset();

    /// Copies the template on a later frame. The instance keeps the template loaded, and this reference takes no hold.
    /// Gives nothing when the address names no template (that is logged) or `parent` has been destroyed meanwhile.
    Task<Ref<SceneObject>> InstantiateObjectAsync(Ref<SceneObject> parent = {}, Keep keep = Keep::LocalPose) const;

    bool operator==(const AssetReference& other) const { return Address_ == other.Address_; }

    void Read(const DataNode& node, Reader& reader) { ReadAddress(node, reader, IsA<Asset>, typeid(Asset)); }
    void CopyFrom(const AssetReference& other, Copier&) { *this = AssetReference(other.Address_); }

protected:
    void ReadAddress(const DataNode& node, Reader& reader, ObjectTest test, const std::type_info& wanted);
    Task<std::shared_ptr<Asset>> LoadAny();

private:
    struct Hold {
        Task<> Loading;
        bool Released = false;
    };

    template <class T>
    static Task<std::shared_ptr<T>> CastAsync(Task<std::shared_ptr<Asset>> load) {
        co_return std::dynamic_pointer_cast<T>(co_await load);
    }

    std::shared_ptr<Asset> LoadedAny() const;

    std::string Address_;
    std::shared_ptr<Hold> Hold_;
};

/// A reference to an asset of class `T`.
template <class T>
class AssetReferenceT : public AssetReference {
public:
    using AssetReference::AssetReference;

    Task<std::shared_ptr<T>> LoadAssetAsync() { return LoadAs<T>(); }
    std::shared_ptr<T> Loaded() const { return LoadedAs<T>(); }

    void Read(const DataNode& node, Reader& reader) { ReadAddress(node, reader, IsA<T>, typeid(T)); }
};

using TemplateReference = AssetReferenceT<Template>;
using SceneReference = AssetReferenceT<SceneTemplate>;

/// A reference to a template whose root has a `T`.
template <class T>
class ComponentReference : public AssetReference {
public:
    using AssetReference::AssetReference;

    Task<Ref<T>> InstantiateAsync(Ref<SceneObject> parent = {}, Keep keep = Keep::LocalPose) const {
        return ComponentAsync(InstantiateObjectAsync(std::move(parent), keep));
    }

    /// Loads the template without copying it, and gives its own component.
    Task<Ref<T>> LoadAssetAsync() { return ComponentAsync(LoadAs<Template>()); }

    T* Loaded() const { return ComponentOf(LoadedAs<Template>()); }

    static bool ValidateAsset(const Object& asset) { return IsTemplateOf<T>(asset); }
    void Read(const DataNode& node, Reader& reader) { ReadAddress(node, reader, ValidateAsset, typeid(TemplateOf<T>)); }

private:
    static T* ComponentOf(const Ref<SceneObject>& object) { return object ? object->GetComponent<T>() : nullptr; }
    static T* ComponentOf(const std::shared_ptr<Template>& source) {
        return source ? ComponentOf(source->Root()) : nullptr;
    }

    template <class Holder>
    static Task<Ref<T>> ComponentAsync(Task<Holder> holder) {
        co_return ComponentOf(co_await holder);
    }
};

/// Destroys an instance that was made through a reference. False, and nothing happens, for any other object.
bool ReleaseInstance(SceneObject& instance);

}  // namespace Engine
