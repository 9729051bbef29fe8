/*
 * Reduces a text to lower-case words and tests them against two lists, one matched against whole
 * words and one against any stretch of the joined text.
 */
#include "platform/device/profanity_filter.h"

#include <nlohmann/json.hpp>

#include "engine/application/globals.h"
#include "engine/base/text.h"
#include "platform/json_file.h"
#include "platform/services.h"

namespace Platform::ProfanityFilter {
namespace {

// Entries are compared with normalised text, so one that holds a capital, a digit or a blank can
// never match.
struct WordLists {
    WordLists() {
        const Json lists = ReadJsonFile(CurrentOptions().SettingsFolder / "profanity.json");
        lists.at("Anywhere").get_to(Anywhere);
        lists.at("WholeWords").get_to(WholeWords);
    }

    std::vector<std::string> Anywhere;
    std::set<std::string> WholeWords;
};

/// Lower-case letters, with a blank for whatever is neither a letter nor a digit that stands for one.
std::string Normalise(std::string_view text) {
    // Indexed by the digit: "h3ll0" becomes "hello", while 2, 6 and 9 become blanks and split a
    // word.
    constexpr std::string_view lettersOfDigits = "oi eas tb ";
    std::string letters = Engine::ToLower(text);
    for (char& character : letters) {
        if (character >= '0' && character <= '9') character = lettersOfDigits[static_cast<size_t>(character - '0')];
        if (character < 'a' || character > 'z') character = ' ';
    }
    return letters;
}

}  // namespace

bool ContainsBadWord(std::string_view text) {
    const WordLists& lists = Engine::Global<WordLists>();
    std::vector<std::string> words = Engine::Split(Normalise(text), ' ');
    const std::string joined = Engine::Join(words, "");
    // Joining lets "b.a d" be tested as "bad" too. It also lets an entry of Anywhere match across
    // the gap between two words.
    words.push_back(joined);
    return std::ranges::any_of(words, [&](const std::string& word) { return lists.WholeWords.contains(word); }) ||
           std::ranges::any_of(lists.Anywhere, [&](const std::string& bad) { return Engine::Contains(joined, bad); });
}

}  // namespace Platform::ProfanityFilter
