// Puts the player in one group of every experiment. A scene service, reached as `CoreManager::Cohorts`.
#pragma once

#include "engine/async/signals.h"

namespace Studio::Data::Database {

class ICohortSystem {
public:
    virtual ~ICohortSystem() = default;

    /// Set once `CohortData` holds a group for every cohort.
    virtual Engine::AsyncManualResetEvent& InitialisedWaitHandle() = 0;
    virtual Engine::Task<> InitialiseAsync() = 0;
};

}  // namespace Studio::Data::Database
