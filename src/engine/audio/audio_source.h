// Playing sounds. Positions follow the frame clock's real time and not the sound device, so the game behaves the same
// with a device, without one, and headless.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace Engine {

class AudioDevice;

/// One voice. It is heard for as long as its owner keeps it, and keeps its clip in memory.
class AudioSource : public Object {
public:
    /// From the start.
    void Play();
    void Stop() { State_ = State::Stopped; }
    void Pause();
    void UnPause();

    /// False while paused, but not because all sound is.
    bool IsPlaying() const { return State_ == State::Playing; }

    /// Seconds into the clip.
    float Position() const { return State_ == State::Stopped ? 0.0f : Position_; }

    /// What is heard of it, after the mixer.
    float Gain() const { return std::max(Volume, 0.0f) * (Output ? Output->Gain() : 1.0f); }

    std::shared_ptr<AudioClip> Clip;
    std::shared_ptr<AudioMixerGroup> Output;
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    bool IgnoreListenerPause = false;

private:
    friend class AudioSystem;

    enum class State { Stopped, Playing, Paused };

    float Speed() const { return std::max(Pitch * (Output ? Output->TotalPitch() : 1.0f), 0.01f); }
    void Advance(float seconds);

    State State_ = State::Stopped;
    float Position_ = 0;
    bool HasSounded_ = false;
};

class AudioVoice;

/// Advances the sources and, in a window, has the sound device follow them. Owned by the application.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();

    /// Once a frame.
    void Update(float seconds);

    /// Holds every source that does not ignore it.
    bool Paused = false;

private:
    friend class AudioSource;

    struct Active {
        Ref<AudioSource> Source;
        /// Null when there is no device.
        std::unique_ptr<AudioVoice> Voice;
    };

    void Start(AudioSource& source);

    std::shared_ptr<AudioDevice> Device_;
    bool HasTriedDevice_ = false;
    std::vector<Active> Active_;
};

AudioSystem& Audio();

}  // namespace Engine
