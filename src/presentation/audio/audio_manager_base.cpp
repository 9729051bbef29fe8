/*
 * Plays sound events on a fixed pool of voices per channel, and sets volume, mute and pitch per
 * group. Initialise comes first: it finds the mixer groups, loads the table of sounds and builds
 * the voices from the table's channels. A play looks up its sound, may wait for it to load, then
 * picks a voice and sets it up. Later calls for the same event find its voices again by the clip
 * they hold.
 */
#include "presentation/audio/audio_manager_base.h"

#include "core/core_manager.h"
#include "engine/application/preferences.h"
#include "engine/reflect/type.h"

namespace Studio::Presentation {
namespace {

// The level of a muted group, which a volume of 0 reaches as well: 20 * log10(0.0001) is -80.
constexpr float SilentDecibels = -80;
constexpr float NeverAgain = 0x1p31f;

}  // namespace

void PlaySound(SoundEvent ev) {
    if (IAudioManager* audio = Core::CoreManager::AudioManager()) audio->PlayOneShot(ev);
}

void AudioMixerData::SetVolume(float volume) {
    Engine::Prefs().SetFloat(Preference(), volume);
    // The preference keeps the linear volume, while the mixer takes decibels: 1 gives 0, and 0.5
    // about -6. The floor of 0.0001 keeps a volume of 0 from becoming minus infinity.
    Decibels_ = 20 * std::log10(std::max(volume, 0.0001f));
    Apply();
}

float AudioMixerData::SavedVolume() const {
    // The first question writes full volume, so the key exists from then on.
    if (!Engine::Prefs().HasKey(Preference())) Engine::Prefs().SetFloat(Preference(), 1);
    return Engine::Prefs().GetFloat(Preference(), 1);
}

bool AudioMixerData::SetMuted(bool muted) {
    // The answer tells whether the state changed, on which OnApplicationFocus relies.
    const bool changed = std::exchange(IsMuted, muted) != muted;
    Apply();
    return changed;
}

void AudioMixerData::Apply() const {
    // A volume set while the group is muted is held in `Decibels_` and is heard after the unmute.
    MixerGroup->Decibels = IsMuted ? SilentDecibels : Decibels_;
}

void AudioManagerBase::Describe(Engine::Type<AudioManagerBase>& type) {
    type.Field("Mixer", &AudioManagerBase::Mixer, Engine::Required);
}

Engine::Task<> AudioManagerBase::Initialise() {
    // The table is added before the first wait, so a second call returns at once, even while the
    // first is still loading.
    if (AudioDatabase) co_return;
    for (const SoundGroup group : Engine::EnumValues<SoundGroup>()) {
        // A group that the mixer lacks gets no entry. Its sounds are then not played, and its
        // volume reads as 0.
        if (auto mixerGroup = Mixer->FindGroup(Engine::EnumName(group)))
            Mixers.emplace_back(group, std::move(mixerGroup));
    }
    AudioDatabase = Owner().AddComponent<AudioTable>();
    co_await AudioDatabase->LoadTableData();
    AudioDatabase->VerifyPersistentObjects();
    // Has to follow the load, as the number of voices comes from the table's channel definitions.
    GenerateAudioSources();
    LoadGroupVolume(SoundGroup::Music);
    LoadGroupVolume(SoundGroup::SFX);
    Initialised_.Set();
}

void AudioManagerBase::GenerateAudioSources() {
    constexpr int mostVoices = 64;
    for (const AudioChannel channel : Engine::EnumValues<AudioChannel>()) {
        if (channel == AudioChannel::Invalid || channel == AudioChannel::Count) continue;
        const AudioChannelDef* definition = AudioDatabase->GetChannelDefinition(channel);
        if (!definition)
            Core::StudioDebug::LogWarning("Chanel Definition null. Channel: {}", Engine::EnumName(channel));
        // A channel without a definition gets no voices. A Max of 100 gives 64 voices, and a Max
        // of 0 none.
        for (int voice = 0; definition && voice < std::min(definition->Max, mostVoices); ++voice) {
            AudioSources[channel].push_back(std::make_shared<AudioSourceWrapper>());
        }
    }
}

void AudioManagerBase::PlayOneShot(SoundEvent ev, float fadeTime, AudioChannel channelOverride) {
    PlayInternalAsyncVoid(ev, false, fadeTime, channelOverride).Forget();
}

void AudioManagerBase::PlayLooping(SoundEvent ev, float fadeTime) {
    PlayInternalAsyncVoid(ev, true, fadeTime, AudioChannel::Invalid).Forget();
}

Engine::Task<> AudioManagerBase::PlayInternalAsyncVoid(SoundEvent ev, bool loop, float fadeTime,
                                                       AudioChannel channelOverride) {
    const Engine::Ref sound = SoundOf(ev);
    if (!sound) co_return;
    if (!sound->InitialisedWaitHandle.IsSet()) {
        // A late effect would belong to nothing on the screen.
        if (!loop && sound->Channel != AudioChannel::Music && sound->Channel != AudioChannel::DialogueVO) co_return;
        // Plays of one event that wait together share one source, so a single Stop ends them all.
        // Stop takes that source out of the map, and a later play gets a fresh one.
        const Engine::CancellationToken stopped = WaitingPlays_[ev].Token();
        co_await sound->InitialisedWaitHandle.WaitAsync(stopped);
        if (stopped.IsCancellationRequested()) co_return;
    }

    AudioObject::AudioClipWrapper* clip = sound->GetClip();
    const AudioMixerData* mixer = MixerOf(sound->Group);
    const AudioChannelDef* channel = AudioDatabase->GetChannelDefinition(
        channelOverride != AudioChannel::Invalid ? channelOverride : sound->Channel);
    // The voice is chosen last, once the clip, mixer and channel are known, because choosing may
    // take it from a sound that is still playing.
    AudioSourceWrapper* voice = clip && mixer && channel ? GetAudioSource(*channel, *sound) : nullptr;
    if (!voice) co_return;

    voice->CurrentPriority = sound->Priority;
    // Kept apart from the source's own volume and pitch, as the base that SetVolume and SetPitch
    // multiply.
    voice->Volume = sound->GetVolume();
    voice->Pitch = sound->GetPitch();
    voice->Source.IgnoreListenerPause = channel->IgnoreListenerPause;
    voice->Source.Output = mixer->MixerGroup;
    voice->Source.Loop = loop;
    voice->Source.Clip = clip->Clip;
    clip->OnPlay();
    voice->Play(fadeTime);
}

AudioSourceWrapper* AudioManagerBase::GetAudioSource(const AudioChannelDef& channelDef, const AudioObject& sound) {
    Voices& voices = AudioSources[channelDef.Type];
    auto chosen = std::ranges::find_if(voices, &AudioSourceWrapper::IsFree);
    if (chosen != voices.end()) return chosen->get();

    switch (sound.BehaviourOverride != AudioBehaviour::Invalid ? sound.BehaviourOverride : channelDef.Behaviour) {
        case AudioBehaviour::IgnoreUnlessPriorityHigher:
            // Equal priority does not win. Against busy voices of 3 and 1, a sound of 5 takes the
            // first that is lower, the 3, and a sound of 1 is dropped.
            chosen = std::ranges::find_if(voices,
                                          [&](const auto& voice) { return voice->CurrentPriority < sound.Priority; });
            return chosen != voices.end() ? chosen->get() : nullptr;
        case AudioBehaviour::Overwrite:
            // The voice furthest into its clip gives way: of positions 1, 4 and 2.5, the one at 4.
            // The sort reorders the pool itself, so a voice's index must not be remembered.
            std::ranges::stable_sort(voices, {}, [](const auto& voice) { return voice->Source.Position(); });
            return voices.empty() ? nullptr : voices.back().get();
        default:
            return nullptr;
    }
}

AudioObject* AudioManagerBase::SoundOf(SoundEvent ev) const {
    return AudioDatabase && ev != SoundEvent::Count ? AudioDatabase->GetAudioObject(ev) : nullptr;
}

std::vector<AudioSourceWrapper*> AudioManagerBase::VoicesOf(SoundEvent ev) {
    std::vector<AudioSourceWrapper*> voices;
    if (const AudioObject* sound = SoundOf(ev)) {
        for (const auto& voice : AudioSources[sound->Channel]) {
            // Matched by clip, whether or not the voice is playing. Pause and Resume work on this
            // wider list; PlayingVoicesOf narrows it for the others.
            if (sound->Owns(voice->Source.Clip.get())) voices.push_back(voice.get());
        }
    }
    return voices;
}

std::vector<AudioSourceWrapper*> AudioManagerBase::PlayingVoicesOf(SoundEvent ev) {
    std::vector<AudioSourceWrapper*> voices = VoicesOf(ev);
    std::erase_if(voices, [](const AudioSourceWrapper* voice) { return !voice->Source.IsPlaying(); });
    return voices;
}

void AudioManagerBase::Stop(SoundEvent ev, float fadeTime) {
    // Without this, a sound still waiting to load would start after it had been stopped.
    if (auto waiting = WaitingPlays_.extract(ev)) waiting.mapped().Cancel();
    for (AudioSourceWrapper* voice : PlayingVoicesOf(ev)) voice->Stop(fadeTime);
}

void AudioManagerBase::Pause(SoundEvent ev, float fadeTime) {
    for (AudioSourceWrapper* voice : VoicesOf(ev)) voice->Pause(fadeTime);
}

void AudioManagerBase::Resume(SoundEvent ev, float fadeTime) {
    for (AudioSourceWrapper* voice : VoicesOf(ev)) voice->Resume(fadeTime);
}

float AudioManagerBase::GetRemainingDuration(SoundEvent ev) {
    const std::vector<AudioSourceWrapper*> voices = PlayingVoicesOf(ev);
    // Measured on the first playing voice, without regard to pitch: a clip of length 10 at
    // position 4 leaves 6.
    return voices.empty() ? 0 : voices.front()->Source.Clip->Length() - voices.front()->Source.Position();
}

void AudioManagerBase::SetVolume(SoundEvent ev, float v) {
    // Multiplies the volume the voice began with, not its current one, so repeated calls do not
    // add up: from 0.8, a `v` of 0.5 gives 0.4 each time.
    for (AudioSourceWrapper* voice : PlayingVoicesOf(ev)) voice->Source.Volume = voice->Volume * v;
}

void AudioManagerBase::SetPitch(SoundEvent ev, float p) {
    for (AudioSourceWrapper* voice : PlayingVoicesOf(ev)) voice->Source.Pitch = voice->Pitch * p;
}

AudioMixerData* AudioManagerBase::MixerOf(SoundGroup group) {
    // The pointer leads into the `Mixers` vector, so it must not be kept while entries are added.
    // Callers have to expect null.
    const auto found = std::ranges::find(Mixers, group, &AudioMixerData::GroupType);
    return found != Mixers.end() ? &*found : nullptr;
}

bool AudioManagerBase::MuteGroup(SoundGroup group) {
    return MixerOf(group) && MixerOf(group)->SetMuted(true);
}
bool AudioManagerBase::UnmuteGroup(SoundGroup group) {
    return MixerOf(group) && MixerOf(group)->SetMuted(false);
}
float AudioManagerBase::GetGroupVolume(SoundGroup group) {
    return MixerOf(group) ? MixerOf(group)->SavedVolume() : 0;
}

void AudioManagerBase::SetGroupVolume(SoundGroup group, float v) {
    if (AudioMixerData* mixer = MixerOf(group)) mixer->SetVolume(v);
}

void AudioManagerBase::SetGroupPitch(SoundGroup group, float p) {
    // Unlike the volume, the pitch is not written to the preferences.
    if (AudioMixerData* mixer = MixerOf(group)) mixer->MixerGroup->Pitch = p;
}

void AudioManagerBase::OnApplicationFocus(bool focused) {
    if (!focused) {
        // MuteGroup gives false for a group that is muted already, so music that was switched off
        // before the focus was lost stays off when it returns.
        UnMuteAfterFocusMusic = MuteGroup(SoundGroup::Music);
        UnMuteAfterFocusSFX = MuteGroup(SoundGroup::SFX);
        return;
    }
    if (UnMuteAfterFocusMusic) UnmuteGroup(SoundGroup::Music);
    if (UnMuteAfterFocusSFX) UnmuteGroup(SoundGroup::SFX);
}

void AudioManagerBase::PauseAllSound() {
    Engine::Audio().Paused = true;
}
void AudioManagerBase::ResumeAllSound() {
    Engine::Audio().Paused = false;
}

void AudioManagerBase::StopAllSoundExcept(SoundGroup spared) {
    const AudioMixerData* mixer = MixerOf(spared);
    for (const auto& [channel, voices] : AudioSources) {
        for (const auto& voice : voices) {
            // A voice belongs to a group by its output, not by its channel. If the spared group
            // has no mixer, the voices of every group are stopped.
            if (!mixer || voice->Source.Output != mixer->MixerGroup) voice->Stop(0);
        }
    }
}

float AudioManagerBase::GetRandomTime(SoundEvent ev) {
    // An event without a sound gives a time of 2147483648 instead of 0, which would read as due at
    // once.
    return SoundOf(ev) ? SoundOf(ev)->GetRandomTime() : NeverAgain;
}

void AudioManagerBase::ForceLoadAudioObjectsForState(const std::string& state) {
    if (AudioDatabase) AudioDatabase->LoadObjectsForState(state).Forget();
}

}  // namespace Studio::Presentation
