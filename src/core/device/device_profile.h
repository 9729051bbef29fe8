#pragma once

#include "engine/reflect/enum_table.h"

namespace Studio::Core {

// An override comes from the preferences unchecked, so these can hold any value: do not index an array with one.
ENGINE_ENUM(DeviceMemoryLevel, UltraLow, Low, Medium, High, Count);
ENGINE_ENUM(DeviceGraphicsLevel, Low, Medium, High);
ENGINE_ENUM(DevicePowerProfile, Low, Medium, High);

}  // namespace Studio::Core
