#include "core/services/i_localisation_manager.h"

#include "core/core_manager.h"

namespace Studio::Presentation {

std::string Localised(std::string_view key) {
    const ILocalisationManager* loc = Core::CoreManager::Loc();
    return loc ? loc->Localise(key).value_or("") : "";
}

}  // namespace Studio::Presentation
