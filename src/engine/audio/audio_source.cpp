/*
 * Keeps the time of sounds by the frame clock and has device voices follow. Play resets a source
 * and enters it in the active list; Update walks that list, passes each state to its voice,
 * advances what runs and drops entries that have stopped, lost their clip or been destroyed.
 * Pausing or stopping only sets a state, which the voice learns at the next Update.
 */
#include "engine/audio/audio_source.h"

#include "engine/application/application.h"
#include "engine/audio/audio_device.h"

namespace Engine {

void AudioSource::Play() {
    if (!Clip) return Stop();
    State_ = State::Playing;
    Position_ = 0;
    HasSounded_ = false;
    Audio().Start(*this);
}

void AudioSource::Pause() {
    if (State_ == State::Playing) State_ = State::Paused;
}

void AudioSource::UnPause() {
    if (State_ == State::Paused) State_ = State::Playing;
}

void AudioSource::Advance(float seconds) {
    Position_ += seconds * Speed();
    if (Position_ < Clip->Length()) return;
    // An empty clip stops even when looping, since fmod by zero gives NaN. Otherwise the overshoot
    // is kept: in a 2 second clip, 2.25 wraps to 0.25.
    if (Loop && Clip->Length() > 0) {
        Position_ = std::fmod(Position_, Clip->Length());
    } else {
        Stop();
    }
}

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

void AudioSystem::Start(AudioSource& source) {
    if (!std::exchange(HasTriedDevice_, true) && App().Options().Mode != WindowMode::Headless)
        Device_ = AudioDevice::Open();
    // Playing again drops the old entry and its voice, so a source is never listed twice.
    std::erase_if(Active_, [&source](const Active& active) { return active.Source == &source; });
    Active& active = Active_.emplace_back(Active{source});
    if (!Device_) return;

    AudioClip& clip = *source.Clip;
    if (!clip.Buffer_) clip.Buffer_ = std::make_shared<AudioBuffer>(Device_, clip.ReadWave());
    active.Voice = std::make_unique<AudioVoice>(clip.Buffer_);
}

void AudioSystem::Update(float seconds) {
    std::erase_if(Active_, [&](const Active& active) {
        AudioSource* source = active.Source.Get();
        if (!source || !source->Clip || source->State_ == AudioSource::State::Stopped) return true;
        const bool runs = source->IsPlaying() && (!Paused || source->IgnoreListenerPause);
        if (active.Voice) active.Voice->Follow(runs, source->Gain(), source->Speed(), source->Loop);
        // A source that was started in this frame has not been heard for any of it.
        if (runs && std::exchange(source->HasSounded_, true)) source->Advance(seconds);
        return false;
    });
}

AudioSystem& Audio() {
    return Global<AudioSystem>();
}

}  // namespace Engine
