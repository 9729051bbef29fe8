/*
 * Connects the filter options to the catalogue held by the roster service, keeping that service's
 * header out of the providers' own.
 */
#include "widgets/filter_providers.h"

#include "core/core_manager.h"
#include "heroes/character_collection.h"

namespace Korvex::Widgets::Detail {

namespace {

// The pointer is borrowed from the roster, and is null without a roster or a catalogue.
const Characters::CharacterMaster* RosterCatalogue() {
    const auto* roster = Studio::Core::CoreManager::Get<Characters::CharacterCollection>();
    return roster ? roster->CharacterMaster.get() : nullptr;
}

}  // namespace

template <class T, std::vector<Characters::FilterInfo> (Characters::CharacterMaster::*List)() const>
const Characters::CharacterMaster* CatalogueOptions<T, List>::Catalogue() {
    return RosterCatalogue();
}

// Catalogue is defined only in this file, so each pair of type and list that a provider uses needs
// its line here, or linking fails.
template class CatalogueOptions<Characters::CharacterAlignmentData,
                                &Characters::CharacterMaster::GetAlignmentFilterOptions>;
template class CatalogueOptions<Characters::CharacterClassData, &Characters::CharacterMaster::GetClassFilterOptions>;
template class CatalogueOptions<Characters::CharacterRoleData, &Characters::CharacterMaster::GetRoleFilterOptions>;

}  // namespace Korvex::Widgets::Detail
