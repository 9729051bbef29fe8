// German speaks to the player as "du" everywhere. A speaker may speak to the whole company as "ihr", but a text that
// does so never also says "du" to the player: "Tippe auf Aufbrechen, wenn ihr bereit seid" reads as two people.
// And German names each thing with one word: the heroes who go out together are the "Truppe" on every screen and in
// every line, and the place where heroes are given up is the "Scheiterhaufen" that its own texts speak of.
#include <functional>
#include <regex>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/base/text.h"
#include "support/hub_fixture.h"

namespace Studio::Presentation {
namespace {

/// "ihr" is also "her" and "to her" ("ihr Feuer", "neben ihr"), so it counts as the company only beside a verb of
/// that person in the same clause; "euch" and "euer" are always the company.
bool SpeaksToTheCompany(const std::string& text) {
    static const std::regex plural(R"(\b(euch|euer|eure[mnrs]?)\b)", std::regex::icase);
    static const std::regex ihrWithVerb(
        R"(\bihr\b[^.,;:!?]*\b(seid|habt|könnt|müsst|wollt|solltet|werdet|dürft|wart|hattet)\b)", std::regex::icase);
    return std::regex_search(text, plural) || std::regex_search(text, ihrWithVerb);
}

/// The pronouns, and the commands that the guide gives in the singular and that no other form of the verb spells.
bool SpeaksToThePlayer(const std::string& text) {
    static const std::regex singular(R"(\b(du|dich|dir|dein(e[mnrs]?)?|tippe|zieh|nimm|sammle|gib|sieh|lies)\b)",
                                     std::regex::icase);
    return std::regex_search(text, singular);
}

bool MixesAddress(const std::string& text) {
    return SpeaksToTheCompany(text) && SpeaksToThePlayer(text);
}

TEST(GermanAddress, ATextSpeaksToThePlayerOrToTheCompanyNotBoth) {
    const std::pair<const char*, bool> cases[] = {
        {"Tippe auf Aufbrechen, wenn ihr bereit seid, und nimm dein Team.", true},
        {"Wen ihr schützen solltet, ist gefallen, doch er nimmt dir nichts.", true},
        {"Die Stadt gibt euch ein Dach. Tippe auf dein Wappen.", true},
        {"Ihr habt es durchs Tor geschafft. Die Stadt gibt euch ein Dach.", false},
        {"Zwei von euch ziehen los. Das Team steht schon: Tippe auf Aufbrechen.", true},
        {"Tippe auf Aufbrechen, wenn du bereit bist.", false},
        // "ihr" as "her": a witch's fire, a word beside her.
        {"Lösche ihr Feuer, und achte darauf, wohin du trittst.", false},
        {"Ein Schlag gegen einen Feind neben ihr. Du bist dran.", false},
    };
    for (const auto& [text, mixed] : cases) EXPECT_EQ(MixesAddress(text), mixed) << text;
}

/// A command to the company at the head of a sentence, as a mission's card would give it.
bool CommandsTheCompany(const std::string& text) {
    static const std::regex command(
        R"((^|[.:;!?] +)(Tötet|Findet|Haltet|Macht|Vertreibt|Löscht|Steigt|Brecht|Geht|Räumt|Zerschlagt|Nehmt|Schlagt|)"
        R"(Schickt|Treibt|Streckt|Überquert|Seht|Legt|Schließt|Bringt|Durchbrecht|Verhindert)\b)");
    return std::regex_search(text, command);
}

class GermanTexts : public Testing::HubFixture {
protected:
    /// Hands every German text of the game to `check`, with its key.
    void CheckEveryText(const std::function<void(const std::string& key, const std::string& text)>& check) {
        ReachHub();
        ILocalisationManager* texts = Core::CoreManager::Loc();
        ASSERT_TRUE(texts);
        texts->SetLanguage(Language::German);
        int checked = 0;
        for (const std::string& key : texts->GetKeysThatContain("")) {
            const std::optional<std::string> text = texts->LocaliseWithoutColourOrSize(key);
            if (!text) continue;
            ++checked;
            check(key, *text);
        }
        texts->SetLanguage(Language::English);
        EXPECT_GT(checked, 500);
    }
};

TEST_F(GermanTexts, NeverSpeakToThePlayerAndTheCompanyInOneText) {
    CheckEveryText([](const std::string& key, const std::string& text) {
        EXPECT_FALSE(MixesAddress(text)) << key << ": \"" << text << "\"";
    });
}

TEST_F(GermanTexts, OneThingHasOneWord) {
    // The word that is not used, and the one that is.
    const std::pair<std::regex, const char*> words[] = {
        {std::regex(R"(\bTeams?\b)"), "Truppe"},
        {std::regex("Krematori"), "Scheiterhaufen"},
    };
    CheckEveryText([&words](const std::string& key, const std::string& text) {
        for (const auto& [unused, used] : words)
            EXPECT_FALSE(std::regex_search(text, unused))
                << key << " should say \"" << used << "\": \"" << text << "\"";
    });
}

// A mission's card says what to do in the player's "du" ("Töte den Anführer"), so its story says it so too.
TEST_F(GermanTexts, AMissionsCardSpeaksToThePlayer) {
    EXPECT_TRUE(CommandsTheCompany("Deserteure halten die Straße. Tötet ihren Hauptmann."));
    EXPECT_FALSE(CommandsTheCompany("Der Quartiermeister bringt noch Pulver. Töte ihn."));
    ReachHub();
    ILocalisationManager* texts = Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    texts->SetLanguage(Language::German);
    const std::regex missionText("^L[0-9]+_.*_(Desc|Done)$");
    int checked = 0;
    for (const std::string& key : texts->GetKeysThatContain("")) {
        if (!std::regex_match(key, missionText)) continue;
        const std::string text = texts->LocaliseWithoutColourOrSize(key).value_or("");
        ++checked;
        EXPECT_FALSE(CommandsTheCompany(text) || SpeaksToTheCompany(text)) << key << ": \"" << text << "\"";
    }
    texts->SetLanguage(Language::English);
    EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace Studio::Presentation
