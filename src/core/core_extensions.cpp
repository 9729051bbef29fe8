/*
 * Splits, recases and parses text without any shared state. Results depend on the arguments alone,
 * except for the random query that URLAntiCacheRandomizer adds.
 */
#include "core/core_extensions.h"

#include <random>

#include "engine/base/text.h"

namespace Studio::Core::CoreExtensions {
namespace {

// The parameter is unsigned because std::isalnum is undefined for negative values, which a plain
// char above 0x7F can have.
bool IsWordCharacter(unsigned char character) {
    return std::isalnum(character) || character == '_';
}

// Dots may follow but not lead: "a.b" passes, ".a" and "a-b" fail.
bool IsQueryName(std::string_view name) {
    return !name.empty() && IsWordCharacter(name.front()) &&
           std::ranges::all_of(name, [](char character) { return IsWordCharacter(character) || character == '.'; });
}

}  // namespace

std::vector<std::string> SplitToStrings(std::string_view input, char delimiter) {
    std::vector<std::string> parts = Engine::Split(input, delimiter);
    std::erase(parts, "");
    return parts;
}

std::vector<int> SplitToInts(std::string_view input, char delimiter) {
    std::vector<int> numbers;
    for (const std::string& part : Engine::Split(input, delimiter)) {
        // Skipped parts leave no gap, so "1,x,3" gives 1 and 3, and indexes no longer match the
        // input's parts.
        if (const std::optional<int> number = Engine::ParseInt(part)) numbers.push_back(*number);
    }
    return numbers;
}

std::string CamelCaseToUnderscores(std::string_view original) {
    std::string text;
    for (const char character : original) {
        // Each capital but a leading one gets its own underscore: "PlayerID" becomes "player_i_d".
        if (!text.empty() && character >= 'A' && character <= 'Z') text += '_';
        text += character;
    }
    return Engine::ToLower(text);
}

std::string ToTitleCase(std::string_view original) {
    std::string text = Engine::ToLower(original);
    bool inWord = false;
    for (char& character : text) {
        const bool isLetter = character >= 'a' && character <= 'z';
        if (isLetter && !inWord) character = static_cast<char>(character - 'a' + 'A');
        // Non-ASCII bytes and apostrophes inside a word keep it going, so "don't" becomes "Don't".
        // A digit ends it: "3rd" becomes "3Rd".
        inWord = isLetter || static_cast<unsigned char>(character) >= 0x80 || (inWord && character == '\'');
    }
    return text;
}

std::string URLAntiCacheRandomizer(std::string_view url) {
    // Not the rules' random source: what a launch downloads must not change the game that its seed gives.
    Engine::Random random(std::random_device{}());
    // The question mark is added unconditionally, so the url must come without a query.
    return fmt::format("{}?p={}{}", url, random.Range(1000000, 8000000), random.Range(1000000, 8000000));
}

std::map<std::string, std::string> ParseQueryString(std::string_view uri) {
    const std::vector<std::string> pieces =
        Engine::Split(Engine::ReplaceAll(uri.substr(0, uri.find('#')), "?", "&"), '&');
    std::map<std::string, std::string> pairs;
    // Piece 0 is what precedes the query: "page?a=1&b=2#top" leaves "page", "a=1" and "b=2".
    for (size_t index = 1; index < pieces.size(); ++index) {
        const std::string& piece = pieces[index];
        const size_t equals = piece.find('=');
        // Only the first equals sign divides, so "k=a=b" has the value "a=b"; "k=" is dropped.
        if (equals == std::string::npos || equals + 1 == piece.size()) continue;
        if (IsQueryName(piece.substr(0, equals))) pairs.emplace(piece.substr(0, equals), piece.substr(equals + 1));
    }
    return pairs;
}

}  // namespace Studio::Core::CoreExtensions
