#include "core/studio_debug.h"

#include "core/core_manager.h"

namespace Studio::Core::StudioDebug {

void Log(std::string_view message) {
    Engine::Log::Info(message);
}

void LogWarning(std::string_view message) {
    Engine::Log::Warning(message);
}

void LogError(std::string_view message) {
    Engine::Log::Error(message);
}

}  // namespace Studio::Core::StudioDebug
