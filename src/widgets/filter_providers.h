// What the filter panels of hero lists offer: the hero catalogue's classes, alignments and roles, read at each call.
#pragma once

#include "heroes/data/character_master.h"
#include "presentation/ui/filters/filter_menu.h"

namespace Korvex::Widgets {

namespace Detail {

/// The options of one of the catalogue's lists, as a panel takes them.
template <class T, std::vector<Characters::FilterInfo> (Characters::CharacterMaster::*List)() const>
class CatalogueOptions : public Studio::Presentation::IFilterOptionDictionary<T> {
public:
    // Builds a new list at each call and stores nothing, so a catalogue that becomes available
    // later is picked up by the next call.
    std::vector<Studio::Presentation::FilterInfo> GetFilterOptions() const override {
        std::vector<Studio::Presentation::FilterInfo> options;
        // Without a catalogue the list is empty, and the panel has nothing to offer.
        if (const Characters::CharacterMaster* catalogue = Catalogue()) {
            // List is a pointer to a member function fixed by the template argument, so one class
            // serves all three lists. The vector it returns lives until the loop ends.
            for (const Characters::FilterInfo& option : (catalogue->*List)())
                options.push_back({option.FilterValue, option.FilterIcon});
        }
        return options;
    }

private:
    // Defined in the source file, which also instantiates this template for each provider below.
    static const Characters::CharacterMaster* Catalogue();
};

}  // namespace Detail

// Pairs the alignment type with its catalogue list; the two template arguments of Options must fit
// together.
class AlignmentFilterProvider
    : public Studio::Presentation::FilterDictionaryProvider<Characters::CharacterAlignmentData> {
public:
    const Studio::Presentation::IFilterOptionDictionary<Characters::CharacterAlignmentData>& GetFilterTypes()
        const override {
        // The reference is to a member, so it is valid only as long as this provider lives.
        return Options;
    }

private:
    Detail::CatalogueOptions<Characters::CharacterAlignmentData,
                             &Characters::CharacterMaster::GetAlignmentFilterOptions>
        Options;
};

// Works as the alignment provider does, with the class list.
class ClassFilterProvider : public Studio::Presentation::FilterDictionaryProvider<Characters::CharacterClassData> {
public:
    const Studio::Presentation::IFilterOptionDictionary<Characters::CharacterClassData>& GetFilterTypes()
        const override {
        return Options;
    }

private:
    Detail::CatalogueOptions<Characters::CharacterClassData, &Characters::CharacterMaster::GetClassFilterOptions>
        Options;
};

// Works in the same way with the role list; a further kind of filter needs a class like this and
// an instantiation in the source file.
class RoleFilterProvider : public Studio::Presentation::FilterDictionaryProvider<Characters::CharacterRoleData> {
public:
    const Studio::Presentation::IFilterOptionDictionary<Characters::CharacterRoleData>& GetFilterTypes()
        const override {
        return Options;
    }

private:
    Detail::CatalogueOptions<Characters::CharacterRoleData, &Characters::CharacterMaster::GetRoleFilterOptions> Options;
};

}  // namespace Korvex::Widgets
