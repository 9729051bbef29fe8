#include "engine/application/host.h"

#include <SDL.h>

#include <chrono>
#include <ctime>

namespace Engine {

SystemHost::SystemHost() {
    Device.OperatingSystem = SDL_GetPlatform();
    Device.MemoryMegabytes = SDL_GetSystemRAM();
    Device.ProcessorCount = SDL_GetCPUCount();
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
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
    return localtime_r(&now, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

}  // namespace Engine
