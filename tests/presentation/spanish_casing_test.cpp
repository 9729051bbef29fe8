// Spanish writes a title, a label and a sentence alike: a capital for the first word and for proper names only
// ("Poco común", "Claro del lobo", "Fin del turno"). Every Spanish text of the game is held to that, with the names
// and quoted labels that may stand capitalised inside a text listed here.
#include <algorithm>
#include <array>
#include <utility>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/base/text.h"
#include "support/hub_fixture.h"

namespace Studio::Presentation {
namespace {

/// Names of people, places, powers and factions, abbreviations, and the labels that an instruction quotes as the
/// player reads them on their buttons.
constexpr std::array NamesAndLabels = {
    "Morvane", "Maud", "Aldric", "Ilsabet", "Amaline", "Tamsin", "Hadrik el Herrero", "Brannoc", "Vesna", "Harrow",
    "Kael", "Hondolago", "Bosque del Fango", "Salas Hundidas", "Páramo de Ceniza", "Guardiana de Espinas",
    "Reina de la Cloaca", "Tirano de las Dunas", "Alguacil Hueco", "Rey Rata", "Enmascarado", "Árbitro",
    "Matrona de Ceniza", "Cañonero", "Cenicientos", "Vigilia", "Orden", "Caos", "Poderío", "Patio de Instrucción",
    "Cripta de la Obispa", "Osario", "Pozo Lunar", "Carnaval de Ceniza", "Game Center", "Play Juegos", "Apple",
    // Labels quoted by the guide.
    "Partir", "Elegir equipo", "Fin del turno", "Reclutar", "Gente libre", "Subir", "Reclamar", "Continuar", "Atacar",
    // Abbreviations and numerals.
    "ID", "EXP", "MB", "US", "UTC", "M", "B", "I", "II", "III", "IV",
    // The alphabet's ends, named as letters.
    "A", "Z"};

/// Marks that open a sentence or a quote become "(", the others plain punctuation.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> Marks = {{{"¿", "("},
                                                                                  {"¡", "("},
                                                                                  {"«", "("},
                                                                                  {"“", "("},
                                                                                  {"»", ")"},
                                                                                  {"”", ")"},
                                                                                  {"…", "."},
                                                                                  {"—", " "},
                                                                                  {"·", " "},
                                                                                  {"→", " "}}};

bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool StartsWithCapital(std::string_view word) {
    if (word.empty()) return false;
    if (word[0] >= 'A' && word[0] <= 'Z') return true;
    // Á É Í Ó Ú Ñ Ü in UTF-8.
    static constexpr std::array<std::string_view, 7> accented = {"\xC3\x81", "\xC3\x89", "\xC3\x8D", "\xC3\x93",
                                                                 "\xC3\x9A", "\xC3\x91", "\xC3\x9C"};
    for (const std::string_view capital : accented) {
        if (word.starts_with(capital)) return true;
    }
    return false;
}

/// The text with its marks replaced, without tags and placeholders, and with each name or label of the list blotted
/// out.
std::string Prepared(std::string text) {
    for (const auto& [from, to] : Marks) text = Engine::ReplaceAll(text, from, to);
    for (const char* const open : {"<", "{"}) {
        const char close = *open == '<' ? '>' : '}';
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
            const size_t end = text.find(close, at);
            text.replace(at, end == std::string::npos ? std::string::npos : end + 1 - at, " ");
        }
    }
    for (const std::string_view name : NamesAndLabels) {
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const size_t end = at + name.size();
            if ((at > 0 && IsWordByte(text[at - 1])) || (end < text.size() && IsWordByte(text[end]))) continue;
            text.replace(at, name.size(), std::string(name.size(), 'x'));
        }
    }
    return text;
}

/// Each capitalised word that neither begins the text or a sentence, nor follows an opening mark. A sign before the
/// first word, as the "+" of a gain, leaves it the first.
std::vector<std::string> StrayCapitals(const std::string& original) {
    const std::string text = Prepared(original);
    std::vector<std::string> stray;
    for (size_t at = 0; at < text.size();) {
        if (!IsWordByte(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && IsWordByte(text[end])) ++end;
        const std::string_view word = std::string_view(text).substr(at, end - at);
        size_t before = at;
        while (before > 0 && text[before - 1] == ' ') --before;
        const bool first = std::none_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), IsWordByte);
        const bool opensSentence = first || std::string_view(".!?(\n\"").find(text[before - 1]) != std::string::npos;
        if (StartsWithCapital(word) && !opensSentence) stray.emplace_back(word);
        at = end;
    }
    return stray;
}

TEST(SpanishCasing, OnlyASentencesFirstWordAndANameTakeACapital) {
    EXPECT_TRUE(StrayCapitals("Poco común: 28 %").empty());
    EXPECT_TRUE(StrayCapitals("¡Nuevo nivel! Toca Fin del turno. «Gente libre» espera.").empty());
    EXPECT_EQ(StrayCapitals("<color=#FF0000>Raro</color>: {0} Ámbar"), std::vector<std::string>{"Ámbar"});
    EXPECT_EQ(StrayCapitals("Salón del Rey Rata"), std::vector<std::string>{});
    EXPECT_EQ(StrayCapitals("Poco Común"), std::vector<std::string>{"Común"});
    EXPECT_TRUE(StrayCapitals("+Fuerza").empty());
    EXPECT_EQ(StrayCapitals("+3 Fuerza"), std::vector<std::string>{"Fuerza"});
    EXPECT_EQ(StrayCapitals("Llaman a un Mercenario común: Élite"), (std::vector<std::string>{"Mercenario", "Élite"}));
}

class SpanishTexts : public Testing::HubFixture {};

TEST_F(SpanishTexts, AreWrittenInSentenceCase) {
    ReachHub();
    ILocalisationManager* texts = Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    texts->SetLanguage(Language::Spanish);
    int checked = 0;
    for (const std::string& key : texts->GetKeysThatContain("")) {
        // A hero's name is a name through and through.
        if (key.starts_with("NAME_")) continue;
        const std::optional<std::string> text = texts->LocaliseWithoutColourOrSize(key);
        if (!text) continue;
        ++checked;
        const std::vector<std::string> stray = StrayCapitals(*text);
        EXPECT_TRUE(stray.empty()) << key << ": \"" << *text << "\" capitalises " << Engine::Join(stray, ", ");
    }
    texts->SetLanguage(Language::English);
    EXPECT_GT(checked, 500);
}

}  // namespace
}  // namespace Studio::Presentation
