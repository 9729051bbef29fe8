// Brings saves of earlier builds up to date. A scene service, reached as `CoreManager::SaveUpgrader`.
#pragma once

#include "engine/async/task.h"

namespace Studio::Data::Database {

class ISaveUpgrader {
public:
    virtual ~ISaveUpgrader() = default;

    /// After sign-in and before the load: wipes a very early save that has made no progress.
    virtual Engine::Task<> PreDatabaseLoadCheck() = 0;

    /// After the load: applies the steps that the stored version needs.
    virtual Engine::Task<> CheckSaveUpgrade() = 0;
};

}  // namespace Studio::Data::Database
