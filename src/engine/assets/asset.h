// Assets: authored data with an address, shared by all that hold it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/object.h"

namespace Engine {

struct DataNode;
struct TypeInfo;
class Reader;

/// Authored data that is not part of a scene. There is one shared, mutable object per address for as long as anything
/// holds it; after that the next load makes a fresh one. An asset can also be written inline, where it is used.
///
/// A `std::shared_ptr<T>` field is a direct link, loaded along with its holder; such links form no cycles. An
/// `AssetReference` is loaded on request. Construction and loading must be cheap: decode big files at their first use.
class Asset : public Object {
public:
    /// The last part of the address; for an inline asset, the key that it was written under.
    const std::string& Name() const { return Name_; }
    void SetName(std::string name) { Name_ = std::move(name); }

    /// Empty for an inline asset, a clone, or one made in code.
    const std::string& Address() const { return Address_; }

    /// Whether the copies of whatever links to this asset share it. Heavy, immutable kinds always are.
    virtual bool IsShared() const { return !Address_.empty(); }

    /// Called once the authored fields are in place, also on a clone.
    virtual void OnLoaded() {}

    /// Fills a new asset from its definition.
    virtual void Load(const TypeInfo& type, const DataNode& node, Reader& reader);

private:
    friend class AssetStore;

    std::string Name_;
    std::string Address_;
};

/// A field that names an image, model, sound or other file of the packed content.
class PackedFile {
public:
    PackedFile() = default;
    explicit PackedFile(std::string name) : Name_(std::move(name)) {}

    const std::string& Name() const { return Name_; }
    std::filesystem::path Path() const;

    /// Logs an error and gives nothing when the file cannot be read.
    std::optional<std::string> ReadBytes() const;

    void Read(const DataNode& node, Reader& reader);

private:
    std::string Name_;
};

}  // namespace Engine
