/*
 * `Load` turns the authored macro list into a dictionary, and `GetMacroLocString` answers from
 * that dictionary alone, so loading has to come first.
 */
#include "presentation/localisation/localisation_macro_data.h"

#include "engine/reflect/type.h"

namespace Studio::Presentation {

void LocalisationMacroData::LocalisationMacro::Describe(Engine::Type<LocalisationMacro>& type) {
    type.Field("MacroID", &LocalisationMacro::MacroID, Engine::Required);
    type.Field("LocString", &LocalisationMacro::LocString, Engine::Required | Engine::NameIn("Text"));
}

void LocalisationMacroData::Describe(Engine::Type<LocalisationMacroData>& type) {
    type.Field("Macros", &LocalisationMacroData::Macros);
}

void LocalisationMacroData::Load() {
    // `try_emplace` leaves an existing name untouched, so loading again adds new names but does
    // not update old ones.
    for (const LocalisationMacro& macro : Macros) MacroDictionary.try_emplace(macro.MacroID, macro.LocString);
}

std::string LocalisationMacroData::GetMacroLocString(std::string_view macroID) const {
    const auto found = MacroDictionary.find(macroID);
    return found != MacroDictionary.end() ? found->second : "";
}

}  // namespace Studio::Presentation
