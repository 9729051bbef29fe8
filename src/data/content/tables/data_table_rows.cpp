/*
 * Ties the field names of table rows and manifest entries to their members, and derives a page's
 * short name from its path.
 */
#include "data/content/tables/data_table_rows.h"

#include "engine/reflect/type.h"

namespace Studio::Data::Framework {

void DataTableEntryBase::Describe(Engine::Type<DataTableEntryBase>& type) {
    type.Field("PID", &DataTableEntryBase::PID);
}

void ManifestFileHashInfo::Describe(Engine::Type<ManifestFileHashInfo>& type) {
    type.Field("Filename", &ManifestFileHashInfo::Filename);
    type.Field("Group", &ManifestFileHashInfo::Group);
    type.Field("PIDs", &ManifestFileHashInfo::PIDs);
    type.Field("Hash", &ManifestFileHashInfo::Hash);
}

std::string ManifestFileHashInfo::SubTableName() const {
    // Only the last extension goes: "a/heroes.json" gives "heroes", "a/heroes.v2.json" gives
    // "heroes.v2".
    return std::filesystem::path(Filename).stem();
}

}  // namespace Studio::Data::Framework
