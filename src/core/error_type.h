#pragma once

#include "engine/reflect/enum_table.h"

namespace Studio::Core {

/// The kind of a failure that the player is told of.
ENGINE_ENUM(ErrorType, Invalid, Generic, AssetBundleLoadFailed, GCDownloadFailed, AccountsError, DatabaseError,
            CloudFunctionCall, InsufficientCurrency, TimeSpoof);

}  // namespace Studio::Core
