#include "core/services/i_localisation_manager.h"

#include "core/core_extensions.h"
#include "core/core_manager.h"

namespace Studio::Presentation {

std::string Localised(std::string_view key) {
    const ILocalisationManager* loc = Core::CoreManager::Loc();
    return loc ? loc->Localise(key).value_or("") : "";
}

std::string TitleCased(std::string_view text) {
    const ILocalisationManager* loc = Core::CoreManager::Loc();
    if (loc && loc->CurrentLanguage() != Language::English) return std::string(text);
    return Core::CoreExtensions::ToTitleCase(text);
}

}  // namespace Studio::Presentation
