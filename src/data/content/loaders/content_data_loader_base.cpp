/*
 * Reads the data folder's files and builds the paths of shipped ones. Both pass the name through
 * `Inside`, which keeps it within its folder.
 */
#include "data/content/loaders/content_data_loader_base.h"

#include "core/studio_debug.h"
#include "data/content/encryption.h"
#include "engine/application/application.h"
#include "engine/assets/asset_store.h"
#include "engine/base/files.h"

namespace Studio::Data::IO {
namespace {

std::filesystem::path Inside(const std::filesystem::path& folder, const std::filesystem::path& name) {
    // Joining a rooted name would discard `folder`. Any ".." component is refused, even in
    // "a/../b", but "..a" passes.
    if (!name.has_root_path() && std::find(name.begin(), name.end(), "..") == name.end()) return folder / name;
    Core::StudioDebug::LogError("The data file name {} leads out of its folder", name.string());
    return {};
}

}  // namespace

std::string ContentDataLoaderBase::StreamJsonPersistentData(const std::string& fileName, bool encrypted,
                                                            const TextCallback& callback) {
    const std::optional<std::string> bytes = Engine::ReadFile(Inside(Engine::App().DataFolder(), fileName));
    // A missing file bypasses the cipher, which throws on empty input.
    return Deliver(!bytes ? "" : encrypted ? Framework::Encryption().DecryptToString(*bytes) : *bytes, callback);
}

std::filesystem::path ContentDataLoaderBase::GetStreamingAssetFilePath(const std::string& fileName) {
    return Inside(Engine::Assets().FilesFolder() / "shipped", fileName);
}

std::string ContentDataLoaderBase::Deliver(std::string text, const TextCallback& callback) {
    // The callback runs before the caller gets the text, and also for an empty one.
    if (callback) callback(text);
    return text;
}

}  // namespace Studio::Data::IO
