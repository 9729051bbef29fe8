// The store of the packed content's assets by address. The application owns it.
#pragma once

#include <map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/async/task.h"

namespace Engine {

/// Every authored asset by address, read from the packed content. Owned by the application.
///
/// Each successful load takes one hold on its address, and `Release` gives one back. Loads complete on a later frame,
/// in the order in which they were asked for. An unknown address, or an asset of another class, gives null.
class AssetStore {
public:
    /// The file, in the content folder, that holds all definitions.
    static constexpr const char* CatalogueFile = "assets.pack";

    /// Throws std::runtime_error when the folder holds no readable catalogue.
    void Open(const std::filesystem::path& contentFolder);

    /// The bytes of a catalogue with these definitions, each keyed by its address.
    static std::string EncodeCatalogue(std::span<const DataNode> definitions);

    /// Adds or replaces one definition, keyed by its address.
    void Define(const DataNode& definition);

    /// For the content build, which has files but no catalogue yet.
    void SetFolder(std::filesystem::path contentFolder) { Folder_ = std::move(contentFolder); }
    std::filesystem::path FilesFolder() const { return Folder_ / "files"; }

    bool Contains(std::string_view address) const { return Entries_.contains(address); }

    /// The registered name of the asset's class; empty for an unknown address.
    std::string_view ClassAt(std::string_view address) const;
    std::vector<std::string> Addresses() const;
    std::vector<std::string> AddressesWithLabel(std::string_view label) const;

    template <class T>
    Task<std::shared_ptr<T>> LoadAsync(std::string address) {
        co_await HoldAsync(address);
        std::shared_ptr<T> asset = std::dynamic_pointer_cast<T>(FindLoaded(address));
        if (!asset) Release(address);
        co_return asset;
    }

    /// Loads and holds the asset without handing it over.
    Task<> HoldAsync(std::string address);

    /// Harmless when the address is not held.
    void Release(std::string_view address);
    int HoldCount(std::string_view address) const;

    /// Loads inside the call and takes no hold: the asset lives while the result is kept.
    template <class T>
    std::shared_ptr<T> Get(std::string_view address) {
        return std::dynamic_pointer_cast<T>(GetAny(address));
    }

    /// Null unless the asset is in memory.
    std::shared_ptr<Asset> FindLoaded(std::string_view address) const;

    /// Follows a direct link for a reader, which is told of an unknown address or a cycle.
    std::shared_ptr<Asset> Link(const DataNode& address, Reader& reader);

    void ReleaseAll();

private:
    struct Entry {
        std::string Class;
        std::vector<std::string> Labels;
        std::string Encoded;
        std::weak_ptr<Asset> Loaded;
        std::shared_ptr<Asset> Held;
        int Holds = 0;
        bool IsLoading = false;
    };

    void AddEntry(DataNode record);
    std::shared_ptr<Asset> GetAny(std::string_view address);

    std::filesystem::path Folder_;
    std::map<std::string, Entry, std::less<>> Entries_;
};

/// The running application's assets.
AssetStore& Assets();

}  // namespace Engine
