/*
 * Parses numbers, cuts and joins strings, and fills placeholders, all without state. The number
 * parsers share one template that trims first and wants every remaining character used. FormatWith
 * walks its format from the front and hands the inside of each placeholder to FillPlaceholder,
 * which uses the same parsers for the index and for zero padding.
 */
#include "engine/base/text.h"

#include <charconv>

namespace Engine {
namespace {

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus but no plus, so the plus is dropped here. "+-5" keeps its plus and
    // so fails, instead of being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string ShiftLetters(std::string_view text, char first, char to) {
    std::string result(text);
    for (char& c : result) {
        // The bytes of a multi-byte UTF-8 character lie outside both letter ranges, so they pass
        // through unchanged.
        if (c >= first && c < first + 26) c = static_cast<char>(c - first + to);
    }
    return result;
}

std::optional<std::string> FillPlaceholder(std::string_view inside, std::span<const std::string> arguments) {
    const size_t colon = inside.find(':');
    const std::optional<int> index = ParseInt(inside.substr(0, colon));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    const std::string& argument = arguments[*index];
    const std::string_view style = colon == inside.npos ? "" : inside.substr(colon + 1);
    const std::optional<int64_t> number = ParseInt64(argument);
    // Only a whole number with a style made of zeros is padded; other arguments go in as they are
    // and the style is ignored.
    if (!number || style.empty() || style.find_first_not_of('0') != style.npos) return argument;
    // The width counts the minus sign, so it grows by one for negatives: with "00", 5 gives "05"
    // and -5 gives "-05".
    return fmt::format("{:0{}}", *number, style.size() + (*number < 0));
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // "a,,b" gives "a", "" and "b". Text without a separator, even empty text, gives one piece.
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever, so it leaves the text unchanged. What was put
    // in is not searched again.
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}
std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}
std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string FormatWith(std::string_view format, std::span<const std::string> arguments) {
    std::string result;
    while (!format.empty()) {
        size_t used = format.starts_with("{{") || format.starts_with("}}") ? 2 : 1;
        std::optional<std::string> filled;
        if (const size_t close = used == 1 && format[0] == '{' ? format.find('}') : format.npos; close != format.npos) {
            filled = FillPlaceholder(format.substr(1, close - 1), arguments);
            if (filled) used = close + 1;
        }
        // A doubled brace uses up two characters but writes one. A placeholder that can't be
        // filled writes only its "{", and the rest follows as plain text in later rounds.
        result += filled ? std::string_view(*filled) : format.substr(0, 1);
        format.remove_prefix(used);
    }
    return result;
}

}  // namespace Engine
