#pragma once

#include "core/time/timer_manager.h"
#include "engine/async/signals.h"
#include "engine/audio/audio_clip.h"
#include "presentation/audio/sound_ids.h"

namespace Studio::Presentation {

/// A row of the audio table, as it is downloaded.
struct AudioObjectData {
    static void Describe(Engine::Type<AudioObjectData>& type);

    std::string Name;
    /// Separated by ",".
    std::string Paths;
    std::string AudioChannel;
    std::string SoundGroup;
    std::string Playlist;
    float Priority = 0;
    float VolMin = 0;
    float VolMax = 0;
    float PitchMin = 0;
    float PitchMax = 0;
    float RandomTimeMin = 0;
    float RandomTimeMax = 0;
    std::string BehaviourOverride;
    /// Separated by "|"; none for a sound that is always loaded.
    std::string States;
    /// "paths|start date|end date".
    std::string SeasonalPathOverride;
};

/// One sound event: its clips and how they are played. Owned by the audio table.
class AudioObject : public Engine::Object {
public:
    /// A loaded clip. A large one has its samples in memory only around its use.
    class AudioClipWrapper : public Engine::Object {
    public:
        explicit AudioClipWrapper(std::shared_ptr<Engine::AudioClip> clip);
        void OnPlay();

        const std::shared_ptr<Engine::AudioClip> Clip;

    private:
        bool ManualLoad;
        Core::TimerHandle UnloadHandle;
    };

    /// The season's clips are chosen here, once.
    explicit AudioObject(const AudioObjectData& row);

    static std::string AddressOf(const std::string& path) { return "Assets/Sound/" + path + ".wav"; }

    bool IsValid() const;
    bool Persistent() const { return LoadedStates.empty(); }
    bool Owns(const Engine::AudioClip* clip) const;

    Engine::Task<> LoadClips();
    void LoadClipsAsyncVoid() { LoadClips().Forget(); }
    void UnloadClips();

    /// The next of the playlist; null when none is loaded.
    AudioClipWrapper* GetClip();
    float GetVolume() const;
    float GetPitch() const;
    float GetRandomTime() const;

    const SoundEvent Type;
    const std::vector<std::string> Paths;
    const AudioChannel Channel;
    const SoundGroup Group;
    const AudioPlaylistType Playlist;
    /// `Invalid` leaves it to the channel.
    const AudioBehaviour BehaviourOverride;
    const float Priority;
    const std::vector<std::string> LoadedStates;

    /// Set while the clips are loaded.
    Engine::AsyncManualResetEvent InitialisedWaitHandle;

private:
    std::vector<std::string> CalculatePaths(const AudioObjectData& row) const;

    const AudioObjectData Row_;
    std::vector<std::unique_ptr<AudioClipWrapper>> Clips;
    std::optional<size_t> LastClip;
    size_t CurrClipIdx = 0;
    /// There while a load runs; an unload cancels it.
    std::optional<Engine::CancellationSource> Loading;
};

}  // namespace Studio::Presentation
