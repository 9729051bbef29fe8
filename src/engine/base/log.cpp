/*
 * Sends a message either to the running application's sink or to the console on stderr, never to
 * both. The level filter applies to the console alone; with no application it starts at warnings.
 */
#include "engine/base/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/application/application.h"

namespace Engine::Log {

void Write(LogLevel level, std::string_view message) {
    const Application* application = Application::Current();
    if (application && application->Options().Log) {
        application->Options().Log(level, message);
        return;
    }
    if (level < (application ? application->Options().ConsoleLevel : LogLevel::Warning)) return;
    // Created once, because spdlog throws when a logger's name is registered twice.
    static const auto console = [] {
        auto logger = spdlog::stderr_color_mt("game");
        // A new logger would otherwise drop debug lines that passed the check above.
        logger->set_level(spdlog::level::debug);
        return logger;
    }();
    // Indexed by LogLevel, so the order must match the enum: Warning is 2 and picks warn.
    constexpr std::array levels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    console->log(levels[static_cast<size_t>(level)], message);
}

void Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}

void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

}  // namespace Engine::Log
