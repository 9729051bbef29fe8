/*
 * Passes messages on to the engine's log; an error is logged before it is reported, so it stands
 * there even when no report follows, as while the app quits.
 */
#include "core/studio_debug.h"

#include "core/core_manager.h"
#include "engine/application/application.h"
#include "platform/cloud/cloud.h"
#include "platform/cloud/reporting.h"
#include "platform/services.h"

namespace Studio::Core::StudioDebug {

void Log(std::string_view message) {
    Engine::Log::Info(message);
}

void LogWarning(std::string_view message) {
    Engine::Log::Warning(message);
}

void LogError(std::string_view message) {
    Engine::Log::Error(message);
    if (CoreManager::Env() == OnlineEnvironment::LIVE && !Engine::App().IsQuitting()) {
        Platform::Cloud().CrashReporter().RecordNonFatal(std::string(message));
    }
}

}  // namespace Studio::Core::StudioDebug
