#include "core/services/i_localisation_manager.h"

#include <algorithm>

#include "core/core_extensions.h"
#include "core/core_manager.h"

namespace Studio::Presentation {

std::string Localised(std::string_view key) {
    const ILocalisationManager* loc = Core::CoreManager::Loc();
    return loc ? loc->Localise(key).value_or("") : "";
}

std::string KeyInForm(const std::string& key, std::string_view nameKey, const std::vector<std::string>& feminineNames) {
    const ILocalisationManager* loc = Core::CoreManager::Loc();
    const bool feminine = !nameKey.empty() && std::ranges::find(feminineNames, nameKey) != feminineNames.end();
    if (feminine && loc && loc->Localise(key + "_FEMININE")) return key + "_FEMININE";
    return key;
}

std::string TitleCased(std::string_view text) {
    const ILocalisationManager* loc = Core::CoreManager::Loc();
    if (loc && loc->CurrentLanguage() != Language::English) return std::string(text);
    return Core::CoreExtensions::ToTitleCase(text);
}

}  // namespace Studio::Presentation
