#include "engine/base/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/application/application.h"

namespace Engine::Log {

void Write(LogLevel level, std::string_view message) {
    if (const Application* application = Application::Current(); application && application->Options().Log) {
        application->Options().Log(level, message);
        return;
    }
    static const auto console = spdlog::stderr_color_mt("game");
    constexpr std::array levels{spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    console->log(levels[static_cast<size_t>(level)], message);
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
