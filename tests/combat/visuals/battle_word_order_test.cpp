#include <gtest/gtest.h>

#include <string>

#include "support/source_texts.h"

namespace {

// The words that rise over a fighter with a number: what a blow or a wound did, and how a stat changed.
constexpr const char* NumberedWords[] = {
    "COMBAT_TEXT_CRITICAL",       "COMBAT_TEXT_STRONG",          "COMBAT_TEXT_WEAK",
    "COMBAT_TEXT_CRITICAL_WEAK",  "COMBAT_TEXT_CRITICAL_STRONG", "COMBAT_TEXT_PIERCE",
    "COMBAT_TEXT_HAZARD",         "COMBAT_TEXT_BLEED",           "COMBAT_TEXT_BURN",
    "COMBAT_TEXT_RESISTDEATH",    "COMBAT_TEXT_STRENGTH_UP",     "COMBAT_TEXT_STRENGTH_DOWN",
    "COMBAT_TEXT_DEFENSE_UP",     "COMBAT_TEXT_DEFENSE_DOWN",    "COMBAT_TEXT_DEXTERITY_UP",
    "COMBAT_TEXT_DEXTERITY_DOWN", "COMBAT_TEXT_ABILITY_USE_UP",  "COMBAT_TEXT_ABILITY_USES_UP",
};

// In each language, every kind of numbered battle word reads the same way round: the number first, with its sign where
// it has one, and the word after it, once. A "Critical 4" over one foe and a "4 weak spot" over the next read as two
// different things, and the player looks for the amount in a different place each time.
TEST(BattleWordOrder, TheNumberComesFirstInEveryKindAndLanguage) {
    const auto languages = Testing::SourceTexts();
    constexpr const char* Names[] = {"English", "German", "Spanish"};
    for (size_t column = 0; column < languages.size(); ++column) {
        for (const char* key : NumberedWords) {
            SCOPED_TRACE(std::string(Names[column]) + " " + key);
            const auto found = languages[column].find(key);
            ASSERT_NE(found, languages[column].end()) << "no such text";
            const std::string& text = found->second;
            const size_t number = text.find("{0}");
            ASSERT_NE(number, std::string::npos) << text << " has no number";
            EXPECT_TRUE(number == 0 || (number == 1 && text[0] == '+')) << text << " does not open with its number";
            EXPECT_EQ(text.find("{0}", number + 1), std::string::npos) << text << " has two numbers";
            EXPECT_GT(text.size(), number + 4) << text << " has no word after its number";
        }
    }
}

}  // namespace
