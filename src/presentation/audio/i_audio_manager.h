#pragma once

#include "engine/async/signals.h"

namespace Studio::Presentation {

/// Plays the game's sounds. A scene service, reached as `CoreManager::AudioManager`.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    virtual Engine::Task<> Initialise() = 0;

    /// Set once sounds can be played.
    virtual Engine::AsyncManualResetEvent& InitialisedWaitHandle() = 0;
};

}  // namespace Studio::Presentation
