#include "presentation/localisation/localisation_table.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"

namespace Studio::Presentation {

void LocalisationTableEntry::Describe(Engine::Type<LocalisationTableEntry>& type) {
    type.Extends<DataTableEntryBase>();
    type.Field("ID", &LocalisationTableEntry::ID);
    type.Field("ENGLISH", &LocalisationTableEntry::ENGLISH);
    type.Field("GERMAN", &LocalisationTableEntry::GERMAN);
    type.Field("SPANISH", &LocalisationTableEntry::SPANISH);
    type.Field("SIZE", &LocalisationTableEntry::SIZE);
    type.Field("COLOUR", &LocalisationTableEntry::COLOUR);
}

void LocalisationTable::OnSubTableLoadComplete(const SubTable& subTable) {
    if (subTable.IsInitialTable) EarlyCacheBuild.Raise();
}

void LocalisationTable::OnGroupLoaded(const std::string&) {
    if (ILocalisationManager* loc = Core::CoreManager::Loc()) loc->LoadCacheFromTable();
}

}  // namespace Studio::Presentation
