#pragma once

#include "engine/async/signals.h"
#include "presentation/audio/sound_ids.h"

namespace Studio::Presentation {

/// Plays the game's sounds. A scene service, reached as `CoreManager::AudioManager`. An event with no sound, `Invalid`
/// among them, does nothing and is no error. Fade times are seconds of real time.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    /// Set once sounds can be played.
    virtual Engine::AsyncManualResetEvent& InitialisedWaitHandle() = 0;
    virtual Engine::Task<> Initialise() = 0;

    /// The sound of an input that was refused.
    virtual SoundEvent SystemInputNegativeSoundEvent() const = 0;

    virtual void PlayOneShot(SoundEvent ev, float fadeTime = 0,
                             AudioChannel channelOverride = AudioChannel::Invalid) = 0;
    virtual void PlayLooping(SoundEvent ev, float fadeTime = 0) = 0;

    // These reach the event's voices on its own channel, not those played with an override.
    virtual void Stop(SoundEvent ev, float fadeTime = 0) = 0;
    virtual void Pause(SoundEvent ev, float fadeTime = 0) = 0;
    /// Also takes back a stop that is still fading.
    virtual void Resume(SoundEvent ev, float fadeTime = 0) = 0;
    virtual float GetRemainingDuration(SoundEvent ev) = 0;
    /// Factors on what was drawn for each playing voice; they do not accumulate.
    virtual void SetVolume(SoundEvent ev, float v) = 0;
    virtual void SetPitch(SoundEvent ev, float p) = 0;

    /// True when that changed anything.
    virtual bool MuteGroup(SoundGroup group) = 0;
    virtual bool UnmuteGroup(SoundGroup group) = 0;

    /// From 0 to 1, and kept as a preference.
    virtual void SetGroupVolume(SoundGroup group, float v) = 0;
    virtual float GetGroupVolume(SoundGroup group) = 0;
    virtual void SetGroupPitch(SoundGroup group, float p) = 0;

    virtual void PauseAllSound() = 0;
    virtual void ResumeAllSound() = 0;
    virtual void StopAllSound() = 0;

    /// How long to wait before playing the event again; as good as for ever when it has no sound.
    virtual float GetRandomTime(SoundEvent ev) = 0;
    virtual void ForceLoadAudioObjectsForState(const std::string& state) = 0;
};

/// Plays the event once, if there is an audio service.
void PlaySound(SoundEvent ev);

}  // namespace Studio::Presentation
