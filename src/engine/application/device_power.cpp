/*
 * Keeps the low-memory event per application and passes the screen's sleep setting to the window,
 * doing nothing when headless.
 */
#include "engine/application/device_power.h"

#include "engine/application/application.h"

namespace Engine {

Event<>& LowMemory() {
    // A type of its own gives this event its own global slot.
    struct Notice {
        Event<> Raised;
    };
    return Global<Notice>().Raised;
}

void SetScreenSleepAllowed(bool allowed) {
    if (App().Options().Mode == WindowMode::Headless) return;
    App().ScreenWindow().SetScreenSleepAllowed(allowed);
}

}  // namespace Engine
