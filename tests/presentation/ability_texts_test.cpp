// An ability, a perk or a talent is worn by heroes and foes of either sex, so its words never say "he" or "she" of
// whoever uses it: the Sentry's shield bash is the Shieldmaiden's too, and a mercenary may be a woman.
#include <regex>
#include <vector>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "support/hub_fixture.h"

namespace Studio::Presentation {
namespace {

/// A personal pronoun that can only stand for the user. German and Spanish nouns have a grammatical gender of their own
/// ("Er kann nicht angreifen" of a Feind, "sobre ella" of a casilla), so only the turns that point back at the user
/// count there.
bool NamesTheUsersSex(Language language, const std::string& text) {
    static const std::regex english(R"(\b(he|she|him|her|his|hers|himself|herself)\b)", std::regex::icase);
    static const std::regex german(R"(\b(neben|als|solange|zu) (ihm|ihr|sie|er)\b)", std::regex::icase);
    static const std::regex spanish(R"(\b(que|mientras|hacia) (él|ella)\b|\batacarl[ao]\b|\bquien lo\b)",
                                    std::regex::icase);
    switch (language) {
        case Language::German:
            return std::regex_search(text, german);
        case Language::Spanish:
            return std::regex_search(text, spanish);
        default:
            return std::regex_search(text, english);
    }
}

TEST(AbilityWords, ThePronounsOfTheUserAreFound) {
    struct Case {
        Language In;
        /// Lines that speak of their user as a man or a woman, and lines that do not.
        std::vector<const char*> Naming, Neutral;
    };
    const Case cases[] = {
        {Language::English,
         {"A heavy blow at a foe beside her.", "Until his next turn he strikes back."},
         {"A heavy blow at an adjacent foe. It cannot attack in its next turn.", "The shield is a weapon too."}},
        {Language::German,
         {"Ein schwerer Schlag gegen einen Feind neben ihr.", "Ein Held ist zwei Züge lang nicht stärker als sie."},
         {"Zieht einen Helden bis zu zwei Felder zu sich heran.",
          "Ein Schlag gegen einen angrenzenden Feind. Er kann nicht angreifen."}},
        {Language::Spanish,
         {"Los enemigos a tres casillas deben atacarla a ella.", "Devuelve el golpe a quien lo ataque.",
          "Un héroe a tres casillas no es más fuerte que ella."},
         {"Un golpe pesado a un enemigo a su lado.", "Suelta el botón sobre ella."}},
    };
    for (const auto& [language, naming, neutral] : cases) {
        for (const char* text : naming) EXPECT_TRUE(NamesTheUsersSex(language, text)) << text;
        for (const char* text : neutral) EXPECT_FALSE(NamesTheUsersSex(language, text)) << text;
    }
}

class AbilityTexts : public Testing::HubFixture {};

TEST_F(AbilityTexts, NeverNameTheSexOfTheirUser) {
    ReachHub();
    ILocalisationManager* texts = Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    const std::regex worn("^(ABILITY|PERK|TALENT)_.*");
    int checked = 0;
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (const std::string& key : texts->GetKeysThatContain("_")) {
            if (!std::regex_match(key, worn)) continue;
            const std::string text = texts->LocaliseWithoutColourOrSize(key).value_or("");
            ++checked;
            EXPECT_FALSE(NamesTheUsersSex(language, text)) << key << ": \"" << text << "\"";
        }
    }
    texts->SetLanguage(Language::English);
    EXPECT_GT(checked, 300);
}

}  // namespace
}  // namespace Studio::Presentation
