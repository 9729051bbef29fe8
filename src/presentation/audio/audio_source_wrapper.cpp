/*
 * Drives the volume of one voice frame by frame and stops or pauses it once it is silent. Every
 * fade begins with EndFade, which cancels the one before; the cancelled fade out returns false, so
 * its pending stop or pause is dropped.
 */
#include "presentation/audio/audio_source_wrapper.h"

#include "engine/async/waits.h"
#include "engine/base/numbers.h"

namespace Studio::Presentation {

using Engine::Task;

// PlayFadeIn sets the starting volume before it returns, so the source does not begin at the
// volume of its last sound.
void AudioSourceWrapper::Play(float fadeTime) {
    Paused = false;
    Source.Pitch = Pitch;
    PlayFadeIn(fadeTime).Forget();
    Source.Play();
}

void AudioSourceWrapper::Stop(float fadeTime) {
    StopAsync(fadeTime).Forget();
}

void AudioSourceWrapper::Pause(float fadeTime) {
    if (!Paused) PauseAsync(fadeTime).Forget();
}

// FadingOut lets a voice whose stop or pause is still fading be taken back; with a fade time it
// rises from 0 again.
void AudioSourceWrapper::Resume(float fadeTime) {
    if (!Paused && !FadingOut) return;
    Paused = false;
    Source.UnPause();
    PlayFadeIn(fadeTime).Forget();
}

Task<> AudioSourceWrapper::StopAsync(float fadeTime) {
    if (!co_await FadeOutAsync(fadeTime)) co_return;
    FadingOut = Paused = false;
    Source.Stop();
}

Task<> AudioSourceWrapper::PauseAsync(float fadeTime) {
    if (!co_await FadeOutAsync(fadeTime)) co_return;
    Source.Pause();
    Paused = true;
}

Task<> AudioSourceWrapper::PlayFadeIn(float fadeTime) {
    EndFade();
    Source.Volume = fadeTime > 0 ? 0 : Volume;
    return fadeTime > 0 ? FadeAsync(Volume, Volume / fadeTime) : Task<>();
}

Task<bool> AudioSourceWrapper::FadeOutAsync(float fadeTime) {
    EndFade();
    FadingOut = true;
    // Already at the target, so the loop in FadeAsync is not entered.
    if (fadeTime <= 0) Source.Volume = 0;
    // From 0.5 over 2 seconds the rate is 0.25 a second.
    return FadeAsync(0, fadeTime > 0 ? Source.Volume / fadeTime : 0);
}

Task<bool> AudioSourceWrapper::FadeAsync(float target, float rate) {
    const Engine::CancellationToken token = Fade_.Token();
    // Real time, not the server clock's: a correction of that clock must not cut or stretch a fade.
    for (double last = Engine::Time().RealTime(); Source.Volume != target; last = Engine::Time().RealTime()) {
        co_await Engine::NextPostLateUpdate();
        if (token.IsCancellationRequested()) co_return false;
        Source.Volume =
            Engine::MoveTowards(Source.Volume, target, rate * static_cast<float>(Engine::Time().RealTime() - last));
    }
    co_return true;
}

void AudioSourceWrapper::EndFade() {
    std::exchange(Fade_, {}).Cancel();
    FadingOut = false;
}

}  // namespace Studio::Presentation
