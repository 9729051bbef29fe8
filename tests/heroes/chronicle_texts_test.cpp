// A class's chronicle is one book that every hero of the class reads, so its pages may speak of a woman or of a man
// only where every hero of the class is one: a class with heroes of both kinds speaks of them in the plural or with
// no pronoun. What a word list can see is checked here: the English pronouns, and the class's own name in the
// singular forms that German and Spanish give a woman or a man. The German and Spanish pronouns ("sie", "ihr", "él")
// also stand for things and for the plural, so they are left to whoever writes the pages.
#include <set>
#include <sstream>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/base/text.h"
#include "heroes/character_factory.h"
#include "heroes/data/character_master.h"
#include "support/hub_fixture.h"

namespace Korvex::Characters {
namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Language;

/// The text's words in lower case, each with a space on either side: " el último duelo . ". A mark that ends a clause
/// stays as a "." of its own, so that no word reads as the one before the next clause's first. Letters beyond ASCII
/// count as letters, and the capitals that open a Spanish sentence ("Él", "Ésta") are lowered too.
std::string Words(std::string text) {
    for (const auto& [upper, lower] : {std::pair{"\u00c9", "\u00e9"}, {"\u00c1", "\u00e1"}, {"\u00d3", "\u00f3"}}) {
        for (size_t at = text.find(upper); at != std::string::npos; at = text.find(upper, at))
            text.replace(at, 2, lower);
    }
    std::string words = " ";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool letter = byte >= 0x80 || std::isalpha(byte);
        if (letter) {
            words += static_cast<char>(std::tolower(byte));
            continue;
        }
        if (words.back() != ' ') words += ' ';
        if (std::string_view(".,;:!?").find(c) != std::string_view::npos) words += ". ";
    }
    if (words.back() != ' ') words += ' ';
    return words;
}

bool Says(const std::string& words, const std::string& phrase) {
    return words.find(Words(phrase)) != std::string::npos;
}

/// German names a man of the class with the class's plain name, which is also its plural ("Söldner"): it counts as
/// one man only after a singular article or pronoun, or one word after it ("ein aschener Söldner").
bool GermanNamesOneMan(const std::string& words, const std::string& noun) {
    static const std::set<std::string> singular = {"der",   "den",   "dem",   "des",   "ein",   "einen", "einem",
                                                   "eines", "jener", "jenen", "jenem", "jeder", "jeden", "jedem"};
    std::istringstream in(words);
    std::vector<std::string> list;
    for (std::string word; in >> word;) list.push_back(word);
    const std::string name = Engine::ToLower(noun);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] != name && list[i] != name + "s") continue;
        if (i >= 1 && singular.contains(list[i - 1])) return true;
        if (i >= 2 && singular.contains(list[i - 2])) return true;
    }
    return false;
}

/// Whether the page speaks of one woman, or of one man, of the class, in the language that is set.
struct Forms {
    std::string Masculine, Feminine;  // the class's names in the language; equal where it has one for both
};

bool SpeaksOfAWoman(Language language, const std::string& words, const Forms& forms) {
    if (language == Language::English)
        return Says(words, "she") || Says(words, "her") || Says(words, "hers") || Says(words, "herself") ||
               (forms.Feminine != forms.Masculine && Says(words, forms.Feminine));
    return forms.Feminine != forms.Masculine && Says(words, forms.Feminine);
}

bool SpeaksOfAMan(Language language, const std::string& words, const Forms& forms) {
    if (language == Language::English)
        return Says(words, "he") || Says(words, "him") || Says(words, "his") || Says(words, "himself") ||
               (forms.Feminine != forms.Masculine && Says(words, forms.Masculine));
    if (forms.Feminine == forms.Masculine) return false;
    if (language == Language::German) return GermanNamesOneMan(words, forms.Masculine);
    return Says(words, forms.Masculine);
}

TEST(ChronicleWords, APageSpeaksOfOneWomanOrManByThePronounsAndTheSingularNames) {
    const Forms gunslinger{"Revolverheld", "Revolverheldin"};
    const Forms pistolero{"Pistolero", "Pistolera"};
    const Forms mercenary{"Söldner", "Söldnerin"};
    struct Case {
        Language Language;
        const char* Text;
        const Forms& Class;
        bool Woman, Man;
    };
    const Case cases[] = {
        {Language::English, "She counts her shots aloud.", gunslinger, true, false},
        {Language::English, "His teacher called it listening.", gunslinger, false, true},
        {Language::English, "Gunslingers ask for nothing else; the heroes hear it.", gunslinger, false, false},
        {Language::German, "Mehr verlangt die Revolverheldin nicht.", gunslinger, true, false},
        {Language::German, "Mehr verlangen Revolverhelden nicht.", gunslinger, false, false},
        {Language::German, "Der Söldner führt ein Kassenbuch.", mercenary, false, true},
        {Language::German, "Ein aschener Söldner kämpft leicht.", mercenary, false, true},
        {Language::German, "Aschene Söldner kämpfen leicht. Schwer, aber Söldner lernen es.", mercenary, false, false},
        {Language::German, "Das letzte Honorar des Söldners war eine Münze.", mercenary, false, true},
        {Language::Spanish, "El último duelo de la pistolera duró un latido.", pistolero, true, false},
        {Language::Spanish, "Pistolero, dijo.", pistolero, false, true},
        {Language::Spanish, "Los pistoleros no piden nada más.", pistolero, false, false},
    };
    for (const Case& c : cases) {
        const std::string words = Words(c.Text);
        EXPECT_EQ(SpeaksOfAWoman(c.Language, words, c.Class), c.Woman) << c.Text;
        EXPECT_EQ(SpeaksOfAMan(c.Language, words, c.Class), c.Man) << c.Text;
    }
}

class ChronicleTexts : public Testing::HubFixture {};

TEST_F(ChronicleTexts, AClassPageSpeaksOfAWomanOrAManOnlyWhereEveryHeroOfTheClassIsOne) {
    ReachHub();
    auto* texts = CoreManager::Loc();
    ASSERT_TRUE(texts);
    const auto& factory = CoreManager::Require<CharacterFactory>();
    ASSERT_TRUE(factory.CharacterMaster);
    int mixed = 0, pages = 0;
    for (const CharacterClassMetaData& heroClass : factory.CharacterMaster->Classes) {
        if (!heroClass.IsHero) continue;
        const std::string upper = Engine::ToUpper(heroClass.ID);
        int women = 0, men = 0;
        for (const std::string& name : texts->GetKeysThatStartWith("NAME_" + upper + "_")) {
            const bool woman = std::ranges::find(factory.FeminineNames, name) != factory.FeminineNames.end();
            ++(woman ? women : men);
        }
        ASSERT_GT(women + men, 0) << heroClass.ID << " has no hero names";
        mixed += women > 0 && men > 0;
        const std::vector<std::string> keys = texts->GetKeysThatStartWith("LORE_" + upper + "_");
        for (const Language language : {Language::English, Language::German, Language::Spanish}) {
            texts->SetLanguage(language);
            SCOPED_TRACE(Engine::EnumName(language));
            const Forms forms{texts->Localise(upper).value_or("?"),
                              texts->Localise(upper + "_FEMININE").value_or(texts->Localise(upper).value_or("?"))};
            for (const std::string& key : keys) {
                const std::string words = Words(texts->LocaliseWithoutColourOrSize(key).value_or(""));
                ++pages;
                if (men > 0) EXPECT_FALSE(SpeaksOfAWoman(language, words, forms)) << key << ":" << words;
                if (women > 0) EXPECT_FALSE(SpeaksOfAMan(language, words, forms)) << key << ":" << words;
            }
        }
    }
    texts->SetLanguage(Language::English);
    EXPECT_GE(mixed, 3);
    EXPECT_GE(pages, 3 * 9 * 5);
}

}  // namespace
}  // namespace Korvex::Characters
