// Each language writes its quotation marks and its percentages one way in every text: English quotes with straight
// marks, as its apostrophes are, German with „ “ and Spanish with « »; English sets the sign close to its number
// ("28%"), German and Spanish after a space that never breaks ("28 %"), so that the sign never starts a line alone.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/base/text.h"
#include "support/hub_fixture.h"

namespace Studio::Presentation {
namespace {

constexpr std::string_view NoBreakSpace = "\xC2\xA0";

struct Marks {
    Language Of;
    const char* Name;
    /// The marks that open and close a quotation.
    std::string_view Open, Close;
    /// What goes between a number and its percent sign.
    std::string_view BeforePercent;
};

constexpr std::array<Marks, 3> Languages = {{{Language::English, "English", "\"", "\"", ""},
                                             {Language::German, "German", "„", "“", NoBreakSpace},
                                             {Language::Spanish, "Spanish", "«", "»", NoBreakSpace}}};

/// Every quotation mark that some language writes.
constexpr std::array<std::string_view, 9> QuotationMarks = {"\"", "“", "”", "„", "‚", "‘", "«", "»", "‹"};

size_t Count(std::string_view text, std::string_view mark) {
    size_t count = 0;
    for (size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + mark.size())) ++count;
    return count;
}

/// What is wrong with the text's quotation marks and percentages in that language; empty when nothing is.
std::vector<std::string> Faults(std::string_view text, const Marks& marks) {
    std::vector<std::string> faults;
    for (const std::string_view mark : QuotationMarks) {
        if (mark != marks.Open && mark != marks.Close && text.find(mark) != std::string_view::npos)
            faults.push_back("quotes with " + std::string(mark));
    }
    const size_t opened = Count(text, marks.Open), closed = Count(text, marks.Close);
    if (marks.Open == marks.Close ? opened % 2 != 0 : opened != closed) faults.emplace_back("leaves a quotation open");
    for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
        const std::string_view before = text.substr(0, at);
        // A size in a tag's markup is not a percentage that is shown.
        const size_t tag = before.rfind('<');
        if (tag != std::string_view::npos && (before.rfind('>') == std::string_view::npos || before.rfind('>') < tag))
            continue;
        // The sign alone, set after a number drawn beside it.
        if (before == marks.BeforePercent && at + 1 == text.size()) continue;
        // A number's sign follows a digit or a placeholder for the number.
        const auto numberEnds = [](std::string_view head) {
            return !head.empty() && ((head.back() >= '0' && head.back() <= '9') || head.back() == '}');
        };
        if (before.ends_with(marks.BeforePercent) &&
            numberEnds(before.substr(0, before.size() - marks.BeforePercent.size())))
            continue;
        faults.push_back("sets a percent sign after \"" +
                         std::string(before.substr(before.size() > 6 ? before.size() - 6 : 0)) + "\"");
    }
    return faults;
}

TEST(TextMarks, AreTheLanguagesOwn) {
    const Marks& english = Languages[0];
    const Marks& german = Languages[1];
    const Marks& spanish = Languages[2];
    EXPECT_TRUE(Faults("Tap \"Close tip\": 28% of them, {0}% more. The town's gate.", english).empty());
    EXPECT_EQ(Faults("Tap “Close tip” to go on.", english).size(), 2u);
    EXPECT_EQ(Faults("where the \"!\" stands, or “Close tip”", english).size(), 2u);
    EXPECT_EQ(Faults("Tap \"Close tip to go on.", english), std::vector<std::string>{"leaves a quotation open"});
    EXPECT_EQ(Faults("Under 100 % accuracy", english).size(), 1u);
    EXPECT_TRUE(Faults("%", english).empty());
    EXPECT_EQ(Faults(" %", english).size(), 1u);
    EXPECT_TRUE(Faults("Tippe auf „Tipp schließen“: 28\xC2\xA0% davon, {0}\xC2\xA0% mehr.", german).empty());
    EXPECT_EQ(Faults("Tippe auf \"Tipp schließen\".", german).size(), 1u);
    EXPECT_EQ(Faults("Vor {0}% der Spieler", german).size(), 1u);
    EXPECT_TRUE(Faults("<size=130%>Treffer {0}\xC2\xA0%</size>", german).empty());
    EXPECT_EQ(Faults("<size=130%>Treffer {0}%</size>", german).size(), 1u);
    // An ordinary space lets the sign start a line by itself.
    EXPECT_EQ(Faults("Vor {0} % der Spieler", german).size(), 1u);
    EXPECT_TRUE(Faults("\xC2\xA0%", german).empty());
    EXPECT_TRUE(Faults("Toca «Cerrar consejo»: un 5\xC2\xA0% de la salud.", spanish).empty());
    EXPECT_EQ(Faults("Toca “Cerrar consejo”.", spanish).size(), 2u);
    EXPECT_EQ(Faults("Toca «Cerrar consejo.", spanish), std::vector<std::string>{"leaves a quotation open"});
}

class GameTexts : public Testing::HubFixture {};

TEST_F(GameTexts, QuoteAndSetPercentagesTheWayOfTheirLanguage) {
    ReachHub();
    ILocalisationManager* texts = Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    int checked = 0;
    for (const Marks& marks : Languages) {
        texts->SetLanguage(marks.Of);
        for (const std::string& key : texts->GetKeysThatContain("")) {
            const std::optional<std::string> text = texts->LocaliseWithoutColourOrSize(key);
            if (!text) continue;
            ++checked;
            const std::vector<std::string> faults = Faults(*text, marks);
            EXPECT_TRUE(faults.empty()) << key << " in " << marks.Name << ": \"" << *text << "\" "
                                        << Engine::Join(faults, ", ");
        }
    }
    texts->SetLanguage(Language::English);
    EXPECT_GT(checked, 1500);
}

}  // namespace
}  // namespace Studio::Presentation
