#pragma once

#include "engine/reflect/enum_table.h"

namespace Studio::Core {

/// Selects database locations, cloud-function variants and file-name suffixes. The version record decides it.
ENGINE_ENUM(OnlineEnvironment, DEV, QA, LIVE);

}  // namespace Studio::Core
