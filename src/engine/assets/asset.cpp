/*
 * Fills assets from their authored definitions, and finds and reads the packed files that asset
 * fields name.
 */
#include "engine/assets/asset.h"

#include "engine/assets/asset_store.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/reflect/reader.h"

namespace Engine {

void Asset::Load(const TypeInfo& type, const DataNode& node, Reader& reader) {
    // Reflection works through an untyped pointer, so it needs the address of the whole derived
    // object, which a dynamic_cast to void* gives.
    void* instance = dynamic_cast<void*>(this);
    reader.AssignFields(type, instance, node);
    OnLoaded();
    reader.RunChecks(type, instance, node);
}

std::filesystem::path PackedFile::Path() const {
    return Assets().FilesFolder() / Name_;
}

std::optional<std::string> PackedFile::ReadBytes() const {
    std::optional<std::string> bytes = ReadFile(Path());
    if (!bytes) Log::Error("Cannot read the content file {}", Name_);
    return bytes;
}

void PackedFile::Read(const DataNode& node, Reader& reader) {
    reader.Read(Name_, node);
    // Only a reader with a checker looks for the file; otherwise a missing one first shows in
    // `ReadBytes`.
    if (reader.Checker() && !std::filesystem::is_regular_file(Path())) reader.Error(node, "there is no file " + Name_);
}

}  // namespace Engine
