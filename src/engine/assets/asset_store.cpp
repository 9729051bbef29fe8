/*
 * Keeps the encoded definitions by address, and decodes one when its asset is asked for and not in
 * memory. `Open` and `Define` both add their records through `AddEntry`. `Link` turns an entry
 * into an object and remembers it weakly, so that all who ask share one object for as long as
 * something keeps it. `HoldAsync` adds a counted strong pointer, which `Release` and `ReleaseAll`
 * take away.
 */
#include "engine/assets/asset_store.h"

#include "engine/async/waits.h"
#include "engine/base/files.h"
#include "engine/reflect/reader.h"

namespace Engine {
namespace {

/// A definition as the catalogue stores it: encoded on its own, so that launching decodes none of them.
DataNode ToRecord(DataNode definition) {
    if (definition.Class.empty()) definition.Class = "Template";
    // Labels go into the record's own items, so that `AddressesWithLabel` can search them without
    // decoding any definition.
    const DataNode labels = definition.Take("Labels");
    DataNode record = DataNode::Scalar(definition.Encode());
    record.Key = definition.Key;
    record.Class = definition.Class;
    for (const DataNode& label : labels.AsList()) record.Items.push_back(DataNode::Scalar(label.Text));
    return record;
}

}  // namespace

void AssetStore::Open(const std::filesystem::path& contentFolder) {
    Folder_ = contentFolder;
    const std::filesystem::path file = contentFolder / CatalogueFile;
    try {
        const std::optional<std::string> bytes = ReadFile(file);
        if (!bytes) throw std::runtime_error("the file is missing");
        for (DataNode& record : DataNode::Decode(*bytes).Items) AddEntry(std::move(record));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(
            fmt::format("Cannot load the game's content from {}: {}", file.string(), error.what()));
    }
}

std::string AssetStore::EncodeCatalogue(std::span<const DataNode> definitions) {
    DataNode catalogue = DataNode::Map();
    for (const DataNode& definition : definitions) catalogue.Items.push_back(ToRecord(definition));
    return catalogue.Encode();
}

void AssetStore::Define(const DataNode& definition) {
    AddEntry(ToRecord(definition));
}

void AssetStore::AddEntry(DataNode record) {
    // A record for an address that is already there replaces the whole entry, with its holds and
    // its weak pointer. The next load then makes a new object, while whoever keeps the old one
    // still has it.
    Entry& entry = Entries_[record.Key] = {.Class = std::move(record.Class), .Encoded = std::move(record.Text)};
    for (DataNode& label : record.Items) entry.Labels.push_back(std::move(label.Text));
}

std::string_view AssetStore::ClassAt(std::string_view address) const {
    const auto found = Entries_.find(address);
    return found != Entries_.end() ? std::string_view(found->second.Class) : "";
}

std::vector<std::string> AssetStore::Addresses() const {
    std::vector<std::string> addresses;
    for (const auto& [address, entry] : Entries_) addresses.push_back(address);
    return addresses;
}

std::vector<std::string> AssetStore::AddressesWithLabel(std::string_view label) const {
    std::vector<std::string> addresses;
    for (const auto& [address, entry] : Entries_) {
        if (std::ranges::find(entry.Labels, label) != entry.Labels.end()) addresses.push_back(address);
    }
    return addresses;
}

Task<> AssetStore::HoldAsync(std::string address) {
    // The hold is taken at once, so that a release which overtakes the load still balances it.
    if (std::shared_ptr<Asset> asset = GetAny(address)) {
        // An asset came back, so the address has an entry and `at` cannot throw.
        Entry& entry = Entries_.at(address);
        entry.Held = std::move(asset);
        ++entry.Holds;
    }
    // The load is over by now, or has failed. The wait is there so that the caller always resumes
    // on a later frame, also when the asset was already in memory.
    return NextUpdate();
}

void AssetStore::Release(std::string_view address) {
    const auto found = Entries_.find(address);
    // With two holds, the first release leaves 1 and keeps `Held`, the second reaches 0 and drops
    // it, and a third changes nothing. The asset itself lives on while others share it.
    if (found != Entries_.end() && found->second.Holds > 0 && --found->second.Holds == 0) found->second.Held = nullptr;
}

int AssetStore::HoldCount(std::string_view address) const {
    const auto found = Entries_.find(address);
    return found != Entries_.end() ? found->second.Holds : 0;
}

std::shared_ptr<Asset> AssetStore::FindLoaded(std::string_view address) const {
    const auto found = Entries_.find(address);
    return found != Entries_.end() ? found->second.Loaded.lock() : nullptr;
}

std::shared_ptr<Asset> AssetStore::GetAny(std::string_view address) {
    Reader reader;
    // An unknown address gives null here without the error that `Link` would report.
    return Contains(address) ? Link(DataNode::Scalar(std::string(address)), reader) : nullptr;
}

std::shared_ptr<Asset> AssetStore::Link(const DataNode& address, Reader& reader) {
    const auto found = Entries_.find(address.Text);
    if (found == Entries_.end()) {
        reader.Error(address, fmt::format("unknown asset '{}'", address.Text));
        return nullptr;
    }
    Entry& entry = found->second;
    if (std::shared_ptr<Asset> loaded = entry.Loaded.lock()) return loaded;
    // Say A links to B and B to A. Loading A sets its flag and reads B, whose link arrives here
    // while A has no object yet. The flag ends the recursion: B gets null for that link, and the
    // error names A.
    if (std::exchange(entry.IsLoading, true)) {
        reader.Error(address,
                     fmt::format("'{}' links back to itself; make one of the links a reference", address.Text));
        return nullptr;
    }

    std::shared_ptr<Asset> asset;
    try {
        // A reader of its own keeps the outer reader's holder out of this definition. They share
        // the checker, but a failure has to be passed on by hand.
        Reader inner(reader.Checker());
        asset = std::static_pointer_cast<Asset>(
            inner.ReadShared(DataNode::Decode(entry.Encoded), IsA<Asset>, typeid(Asset)));
        if (inner.Failed()) reader.MarkFailed();
    } catch (const std::exception& error) {
        reader.Error(address, fmt::format("cannot load '{}': {}", address.Text, error.what()));
    }
    if (asset) asset->Address_ = address.Text;
    entry.Loaded = asset;
    // Also reached after a caught exception, so that a later call can try the load again instead
    // of reporting a cycle.
    entry.IsLoading = false;
    return asset;
}

void AssetStore::ReleaseAll() {
    for (auto& [address, entry] : Entries_) {
        entry.Holds = 0;
        // Assets that others still share stay in memory, and `FindLoaded` goes on finding them.
        entry.Held = nullptr;
    }
}

}  // namespace Engine
