#pragma once

#include "engine/async/task.h"
#include "engine/audio/audio_source.h"

namespace Studio::Presentation {

/// One voice of a channel, with its fades. Owned by the audio service. Starting a fade ends the one that runs.
class AudioSourceWrapper : public Engine::Object {
public:
    bool IsFree() const { return !Source.IsPlaying() && !Paused; }

    /// Starts what has been put on `Source`, at `Volume` and `Pitch`.
    void Play(float fadeTime);
    void Stop(float fadeTime);
    void Pause(float fadeTime);
    void Resume(float fadeTime);

    Engine::AudioSource Source;
    float CurrentPriority = 0;
    /// As drawn for the current sound.
    float Volume = 1;
    float Pitch = 1;

private:
    Engine::Task<> PlayFadeIn(float fadeTime);
    /// False when another fade took over.
    Engine::Task<bool> FadeOutAsync(float fadeTime);
    Engine::Task<bool> FadeAsync(float target, float rate);
    Engine::Task<> StopAsync(float fadeTime);
    Engine::Task<> PauseAsync(float fadeTime);
    void EndFade();

    Engine::CancellationSource Fade_;
    bool FadingOut = false;
    bool Paused = false;
};

}  // namespace Studio::Presentation
