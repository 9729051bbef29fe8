#pragma once

#include "engine/audio/audio_mixer.h"
#include "presentation/audio/audio_source_wrapper.h"
#include "presentation/audio/audio_table.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/listener_handler_component.h"

namespace Studio::Presentation {

/// The volume of one group of the mixer, which has the group's name.
class AudioMixerData {
public:
    AudioMixerData(SoundGroup groupType, std::shared_ptr<Engine::AudioMixerGroup> mixerGroup)
        : GroupType(groupType), MixerGroup(std::move(mixerGroup)) {}

    /// From 0 to 1, as the preferences hold it. While muted it takes effect on unmuting.
    void SetVolume(float volume);
    float SavedVolume() const;

    /// False when it already was.
    bool SetMuted(bool muted);

    SoundGroup GroupType;
    std::shared_ptr<Engine::AudioMixerGroup> MixerGroup;

private:
    std::string Preference() const { return "Volume_" + Engine::EnumName(GroupType); }
    void Apply() const;

    float Decibels_ = 0;
    bool IsMuted = false;
};

/// The framework's audio service: a fixed pool of voices for each channel, and the mixer's groups.
class AudioManagerBase : public StateManagement::ListenerHandlerComponent, public IAudioManager {
public:
    static void Describe(Engine::Type<AudioManagerBase>& type);

    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return Initialised_; }
    Engine::Task<> Initialise() override;
    SoundEvent SystemInputNegativeSoundEvent() const override { return SoundEvent::Invalid; }

    void PlayOneShot(SoundEvent ev, float fadeTime = 0, AudioChannel channelOverride = AudioChannel::Invalid) override;
    void PlayLooping(SoundEvent ev, float fadeTime = 0) override;
    void Stop(SoundEvent ev, float fadeTime = 0) override;
    void Pause(SoundEvent ev, float fadeTime = 0) override;
    void Resume(SoundEvent ev, float fadeTime = 0) override;
    float GetRemainingDuration(SoundEvent ev) override;
    void SetVolume(SoundEvent ev, float v) override;
    void SetPitch(SoundEvent ev, float p) override;

    bool MuteGroup(SoundGroup group) override;
    bool UnmuteGroup(SoundGroup group) override;
    void SetGroupVolume(SoundGroup group, float v) override;
    float GetGroupVolume(SoundGroup group) override;
    void SetGroupPitch(SoundGroup group, float p) override;

    void PauseAllSound() override;
    void ResumeAllSound() override;
    void StopAllSound() override { StopAllSoundExcept(SoundGroup::Invalid); }

    float GetRandomTime(SoundEvent ev) override;
    void ForceLoadAudioObjectsForState(const std::string& state) override;

    /// The voices of the event's own channel that are playing one of its clips.
    std::vector<AudioSourceWrapper*> PlayingVoicesOf(SoundEvent ev);

protected:
    void StopAllSoundExcept(SoundGroup spared);

    Engine::Ref<AudioTable> AudioDatabase;

private:
    using Voices = std::vector<std::shared_ptr<AudioSourceWrapper>>;

    void OnApplicationFocus(bool focused) override;
    void GenerateAudioSources();
    void LoadGroupVolume(SoundGroup group) { SetGroupVolume(group, GetGroupVolume(group)); }

    Engine::Task<> PlayInternalAsyncVoid(SoundEvent ev, bool loop, float fadeTime, AudioChannel channelOverride);
    AudioSourceWrapper* GetAudioSource(const AudioChannelDef& channelDef, const AudioObject& sound);
    AudioObject* SoundOf(SoundEvent ev) const;
    AudioMixerData* MixerOf(SoundGroup group);
    std::vector<AudioSourceWrapper*> VoicesOf(SoundEvent ev);

    std::shared_ptr<Engine::AudioMixer> Mixer;

    Engine::AsyncManualResetEvent Initialised_;
    std::vector<AudioMixerData> Mixers;
    std::map<AudioChannel, Voices> AudioSources;
    /// The plays that wait for their clips, so that a stop can reach them too.
    std::map<SoundEvent, Engine::CancellationSource> WaitingPlays_;
    bool UnMuteAfterFocusMusic = false;
    bool UnMuteAfterFocusSFX = false;
};

}  // namespace Studio::Presentation
