#pragma once

#include "engine/scene/component.h"
#include "presentation/audio/i_audio_manager.h"

namespace Studio::Presentation {

// TODO: a placeholder that plays nothing.
class AudioManager : public Engine::Component, public IAudioManager {
public:
    Engine::Task<> Initialise() override { return {}; }
    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return Initialised_; }

private:
    Engine::AsyncManualResetEvent Initialised_{true};
};

}  // namespace Studio::Presentation
