#pragma once

#include "engine/async/task.h"

namespace Studio::Shop {

/// Sells things. A scene service, reached as `CoreManager::Shop`.
class IShop {
public:
    virtual ~IShop() = default;

    /// Start-up awaits this once the save and the content tables have loaded.
    virtual Engine::Task<> InitialiseAsync() = 0;
};

}  // namespace Studio::Shop
