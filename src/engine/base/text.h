// Parsing and formatting that does not depend on the system's locale. Text is UTF-8 throughout.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The whole text must be the number, with an optional sign and blanks around it. Overflow fails.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

std::string_view Trim(std::string_view text);

/// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view part);

/// These change ASCII letters only; they are for keys and ids, not for what a player reads.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

/// Fills "{0}", "{1}" ... in a format known only at run time. "{{" and "}}" are braces, and "{0:00}" pads with zeros.
/// A placeholder with no argument stays as it is written.
std::string FormatWith(std::string_view format, std::span<const std::string> arguments);

template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    return FormatWith(format, std::vector<std::string>{fmt::format("{}", arguments)...});
}

}  // namespace Engine
