// The game's log. Unlike the engine's, its errors also reach the crash reporter in the live environment.
#pragma once

#include <fmt/format.h>

#include <string_view>

namespace Studio::Core::StudioDebug {

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

template <class First, class... Rest>
void Log(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Log(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void LogWarning(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogWarning(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void LogError(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogError(fmt::format(format, first, rest...));
}

}  // namespace Studio::Core::StudioDebug
