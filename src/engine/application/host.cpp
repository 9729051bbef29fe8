/*
 * Answers the host's questions from the real machine, reading device facts once at construction
 * and the time at each call.
 */
#include "engine/application/host.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

namespace Engine {
namespace {

/// The first processor's own name, where the system lists its processors' details; empty elsewhere.
std::string ReadProcessorType() {
    std::ifstream details("/proc/cpuinfo");
    for (std::string line; std::getline(details, line);) {
        if (!line.starts_with("model name")) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        // For "model name\t: Some CPU" this skips the blanks after the colon and leaves "Some
        // CPU".
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

}  // namespace

SystemHost::SystemHost() {
    Device.OperatingSystem = SDL_GetPlatform();
    Device.MemoryMegabytes = SDL_GetSystemRAM();
    Device.ProcessorCount = SDL_GetCPUCount();
    Device.ProcessorType = ReadProcessorType();
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Only the first, most preferred locale is read; without one the default language stays.
        if (locales->language) Device.Language = locales->language;
        SDL_free(locales);
    }
}

double SystemHost::UnixTime() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int SystemHost::UtcOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The offset is the one in force now, daylight saving included: two hours ahead of UTC gives
    // 7200. A failed conversion counts as UTC.
    return localtime_r(&now, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

}  // namespace Engine
