#include "engine/application/device_power.h"

#include <SDL.h>

#include "engine/application/application.h"

namespace Engine {

Event<>& LowMemory() {
    struct Notice {
        Event<> Raised;
    };
    return Global<Notice>().Raised;
}

void SetScreenSleepAllowed(bool allowed) {
    if (App().Options().Mode == WindowMode::Headless) return;
    allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

}  // namespace Engine
