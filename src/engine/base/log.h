// The log. A logged error fails a test or a playthrough unless it is expected, so an error means something is wrong.
// Information and debug lines trace what the game does for its developers; the console leaves them out unless asked
// for them.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Receives every message in place of the console, whatever its level.
using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Log {

/// Writes to the running application's sink, or else to the console.
void Write(LogLevel level, std::string_view message);

void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

template <class First, class... Rest>
void Debug(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Debug(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void Info(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Info(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Warning(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Error(fmt::format(format, first, rest...));
}

}  // namespace Log
}  // namespace Engine
