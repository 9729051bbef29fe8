// An ability, a perk or a talent is worn by heroes and foes of either sex, so its words never say "he" or "she" of
// whoever uses it: the Sentry's shield bash is the Shieldmaiden's too, and a mercenary may be a woman.
#include <regex>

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
    const std::tuple<Language, const char*, bool> cases[] = {
        {Language::English, "A heavy blow at a foe beside her.", true},
        {Language::English, "Until his next turn he strikes back.", true},
        {Language::English, "A heavy blow at an adjacent foe. It cannot attack in its next turn.", false},
        {Language::English, "The shield is a weapon too.", false},
        {Language::German, "Ein schwerer Schlag gegen einen Feind neben ihr.", true},
        {Language::German, "Zieht einen Helden bis zu zwei Felder zu sich heran.", false},
        {Language::German, "Ein Held ist zwei Züge lang nicht stärker als sie.", true},
        {Language::German, "Ein Schlag gegen einen angrenzenden Feind. Er kann nicht angreifen.", false},
        {Language::Spanish, "Los enemigos a tres casillas deben atacarla a ella.", true},
        {Language::Spanish, "Devuelve el golpe a quien lo ataque.", true},
        {Language::Spanish, "Un héroe a tres casillas no es más fuerte que ella.", true},
        {Language::Spanish, "Un golpe pesado a un enemigo a su lado.", false},
        {Language::Spanish, "Suelta el botón sobre ella.", false},
    };
    for (const auto& [language, text, names] : cases) EXPECT_EQ(NamesTheUsersSex(language, text), names) << text;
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
