// Spanish speaks to the player as "tú" everywhere, and to the company as "vosotros": never as "usted". "Su" is also
// "his", "her", "its" and "their", so it counts as the formal "your" only in the guide's instructions, where a command
// at the head of a sentence is followed by it ("Recoge su regalo").
#include <regex>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "support/hub_fixture.h"

namespace Studio::Presentation {
namespace {

/// The formal pronoun, or a command in its form at the head of a sentence, where no other form of the verb stands.
bool SpeaksFormally(const std::string& text) {
    static const std::regex pronoun(R"(\b[Uu]sted(es)?\b)");
    static const std::regex command(
        R"((^|[.:;!?¡] *)(Toque|Arrastre|Recoja|Elija|Escoja|Pulse|Suelte|Reclame|Seleccione|Deslice|Mantenga|)"
        R"(Vuelva|Intente|Pruebe|Compre|Haga|Ponga|Acepte|Espere|Lea|Mire|Cierre|Juegue)\b)");
    return std::regex_search(text, pronoun) || std::regex_search(text, command);
}

/// A "tú" command at the head of a sentence whose object is "su": in an instruction, "your" in the formal voice.
bool CommandsWithTheFormalYour(const std::string& text) {
    static const std::regex command(R"((^|[.:;!?¡] *)[A-ZÁÉÍÓÚ][a-záéíóúñ]+ (su|sus)\b)");
    return std::regex_search(text, command);
}

TEST(SpanishAddress, TheFormalVoiceIsFoundAndTheThirdPersonLeftAlone) {
    const std::pair<const char*, bool> formal[] = {
        {"Toque el sobre, arriba a la derecha.", true},
        {"Ha llegado una carta. Recoja su regalo.", true},
        {"¿Quiere usted seguir?", true},
        {"Toca el sobre, arriba a la derecha.", false},
        {"Hasta su próximo turno golpea a quien entre en su alcance.", false},
        {"Muestra a quién le toque después.", false},
    };
    for (const auto& [text, expected] : formal) EXPECT_EQ(SpeaksFormally(text), expected) << text;
    EXPECT_TRUE(CommandsWithTheFormalYour("Recoge su regalo y luego toca la cruz."));
    EXPECT_TRUE(CommandsWithTheFormalYour("Lee la carta. Usa sus gemas."));
    EXPECT_FALSE(CommandsWithTheFormalYour("Recoge el regalo y luego toca la cruz."));
    EXPECT_FALSE(CommandsWithTheFormalYour("Un «!» marca su sitio. Toca donde señala el dedo."));
}

class SpanishVoice : public Testing::HubFixture {};

TEST_F(SpanishVoice, SpeaksToThePlayerAsTuNeverAsUsted) {
    ReachHub();
    ILocalisationManager* texts = Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    texts->SetLanguage(Language::Spanish);
    const std::regex instruction(".*_DO$");
    int checked = 0, instructions = 0;
    for (const std::string& key : texts->GetKeysThatContain("")) {
        const std::optional<std::string> text = texts->LocaliseWithoutColourOrSize(key);
        if (!text) continue;
        ++checked;
        EXPECT_FALSE(SpeaksFormally(*text)) << key << ": \"" << *text << "\"";
        if (!std::regex_match(key, instruction)) continue;
        ++instructions;
        EXPECT_FALSE(CommandsWithTheFormalYour(*text)) << key << ": \"" << *text << "\"";
    }
    texts->SetLanguage(Language::English);
    EXPECT_GT(checked, 500);
    EXPECT_GT(instructions, 10);
}

/// A "vosotros" command at the head of a sentence ("Mantened", "Cruzadla", "Id dos"), or "os" for "you"; a noun such
/// as "Ciudad" or "Mitad" is none.
bool SpeaksToTheCompany(const std::string& text) {
    static const std::regex command(R"((?:^|[.:;!?¡] *)([A-ZÁÉÍÓÚa-z][a-záéíóúñ]*(?:ad|ed|id)(?:l[oa]s?|nos)?|Id)\b)");
    // Bytes of an accented letter count as no word's, so "años" would end in the word "os" between them.
    static const std::regex pronoun(R"((^|[ ,:;])[Oo]s\b)");
    for (auto at = std::sregex_iterator(text.begin(), text.end(), command); at != std::sregex_iterator(); ++at) {
        const std::string word = (*at)[1];
        if (!word.ends_with("dad") && !word.ends_with("tad")) return true;
    }
    return std::regex_search(text, pronoun);
}

// The mission cards give the player the orders, as the German cards do with "du": a card that turns to "vosotros"
// reads as written by someone else.
TEST_F(SpanishVoice, MissionCardsGiveThePlayerTheirOrders) {
    EXPECT_TRUE(SpeaksToTheCompany("Mantened el rellano durante cinco rondas."));
    EXPECT_TRUE(SpeaksToTheCompany("Una bruja maldice. Cruzadla y hacedla callar."));
    EXPECT_TRUE(SpeaksToTheCompany("Id dos, en silencio."));
    EXPECT_TRUE(SpeaksToTheCompany("Cruza antes de que os alcancen."));
    EXPECT_TRUE(SpeaksToTheCompany("Aldric lleva años esperando esto: acabad con ella."));
    EXPECT_FALSE(SpeaksToTheCompany("Mantén el rellano. Crúzala y hazla callar. Envía a dos."));
    EXPECT_FALSE(SpeaksToTheCompany("Verdad. Ciudad hundida: la mitad ha caído en años."));
    ReachHub();
    ILocalisationManager* texts = Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    texts->SetLanguage(Language::Spanish);
    const std::regex card(R"(L\d+_.*_(Desc|Done))");
    int cards = 0;
    for (const std::string& key : texts->GetKeysThatContain("")) {
        if (!std::regex_match(key, card)) continue;
        const std::optional<std::string> text = texts->LocaliseWithoutColourOrSize(key);
        if (!text) continue;
        ++cards;
        EXPECT_FALSE(SpeaksToTheCompany(*text)) << key << ": \"" << *text << "\"";
    }
    texts->SetLanguage(Language::English);
    EXPECT_GT(cards, 30);
}

// The player's town is "el pueblo" wherever the English says "town": "la ciudad" is the old city beneath it, and a
// text that calls the town so sends the player looking for a second place.
TEST_F(SpanishVoice, TheTownIsThePuebloInEveryText) {
    ReachHub();
    ILocalisationManager* texts = Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    const std::regex town(R"(\btowns?\b)", std::regex::icase);
    const std::regex city(R"(\bciudad(es)?\b)", std::regex::icase);
    int towns = 0;
    for (const std::string& key : texts->GetKeysThatContain("")) {
        texts->SetLanguage(Language::English);
        const std::optional<std::string> english = texts->LocaliseWithoutColourOrSize(key);
        if (!english || !std::regex_search(*english, town)) continue;
        ++towns;
        texts->SetLanguage(Language::Spanish);
        const std::optional<std::string> spanish = texts->LocaliseWithoutColourOrSize(key);
        ASSERT_TRUE(spanish) << key;
        EXPECT_FALSE(std::regex_search(*spanish, city)) << key << " should say \"pueblo\": \"" << *spanish << "\"";
    }
    texts->SetLanguage(Language::English);
    EXPECT_GT(towns, 10);
}

}  // namespace
}  // namespace Studio::Presentation
