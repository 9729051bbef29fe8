// What the system says about its memory, and what the game asks of its screen.
#pragma once

#include "engine/async/event.h"

namespace Engine {

/// Raised when the system is about to end programs to free memory.
Event<>& LowMemory();

/// Whether the screen may go to sleep by the system's own setting while the game runs.
void SetScreenSleepAllowed(bool allowed);

}  // namespace Engine
