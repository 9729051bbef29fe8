/*
 * Helpers over the localisation service, which is looked up on each call and may be absent.
 * KeyInForm then gives the plain key, TitleCased still capitalises, and InSentence, whose article
 * list comes through Localised, leaves the name as it is.
 */
#include "core/services/i_localisation_manager.h"

#include <algorithm>
#include <cctype>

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

std::string InSentence(std::string_view name) {
    std::string said(name);
    const std::string articles = Localised("NAME_ARTICLES_LOWERED_IN_SENTENCE");
    for (size_t start = 0; start < articles.size();) {
        // After the last article find gives npos, which min cuts to the list's size; start then
        // lies past the end and the loop stops.
        const size_t end = std::min(articles.find(' ', start), articles.size());
        const std::string_view article = std::string_view(articles).substr(start, end - start);
        start = end + 1;
        // A space must follow the article: with "La" in the list, "La Cripta" becomes "la Cripta",
        // while "Lanza" keeps its capital.
        if (article.empty() || said.size() <= article.size() || !said.starts_with(article) ||
            said[article.size()] != ' ')
            continue;
        // The articles are plain letters, so the first one is a byte.
        said[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(said[0])));
        break;
    }
    return said;
}

}  // namespace Studio::Presentation
