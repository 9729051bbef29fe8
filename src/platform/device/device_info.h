// What the system says of the machine.
#pragma once

#include <string>

namespace Platform {

/// The name of the kind of machine the game runs on, as the system gives it; "unknown" when it gives none.
std::string DeviceModel();

}  // namespace Platform
