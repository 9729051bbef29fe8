/*
 * Turns a row of the audio table into a playable sound. The constructor settles paths and enum
 * values; LoadClips then fetches the clips one after another and sets InitialisedWaitHandle, and
 * UnloadClips undoes both and cancels a load that is still running. GetClip picks from what is
 * loaded, while volume, pitch and waiting time are drawn afresh from the row at each call.
 */
#include "presentation/audio/audio_object.h"

#include "core/core_extensions.h"
#include "core/studio_debug.h"
#include "data/content/records/content_data_object.h"
#include "engine/assets/asset_store.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"

namespace Studio::Presentation {
namespace {

using Core::CoreExtensions::SplitToStrings;
using Core::CoreExtensions::ToEnum;

// Added to a clip's length: a clip of 5 seconds gives its unload timer 65.
constexpr double KeepSamplesSeconds = 60;

/// Sound has dice of its own, so that a battle is the same whatever is heard.
Engine::Random& Dice() {
    // Local to this function, so code elsewhere cannot name the type and draw from the same
    // source.
    struct SoundDice {
        Engine::Random Source;
    };
    return Engine::Global<SoundDice>().Source;
}

}  // namespace

// Enum columns are read as plain text here; the AudioObject constructor converts them, with
// Invalid as the fallback.
void AudioObjectData::Describe(Engine::Type<AudioObjectData>& type) {
    type.Field("Name", &AudioObjectData::Name);
    type.Field("Paths", &AudioObjectData::Paths);
    type.Field("AudioChannel", &AudioObjectData::AudioChannel);
    type.Field("SoundGroup", &AudioObjectData::SoundGroup);
    type.Field("Playlist", &AudioObjectData::Playlist);
    type.Field("Priority", &AudioObjectData::Priority);
    type.Field("VolMin", &AudioObjectData::VolMin);
    type.Field("VolMax", &AudioObjectData::VolMax);
    type.Field("PitchMin", &AudioObjectData::PitchMin);
    type.Field("PitchMax", &AudioObjectData::PitchMax);
    type.Field("RandomTimeMin", &AudioObjectData::RandomTimeMin);
    type.Field("RandomTimeMax", &AudioObjectData::RandomTimeMax);
    type.Field("BehaviourOverride", &AudioObjectData::BehaviourOverride);
    type.Field("States", &AudioObjectData::States);
    type.Field("SeasonalPathOverride", &AudioObjectData::SeasonalPathOverride);
}

// ManualLoad reads the member Clip, since the parameter has been moved from by then. That relies
// on Clip being declared first, and on a clip that is not null.
AudioObject::AudioClipWrapper::AudioClipWrapper(std::shared_ptr<Engine::AudioClip> clip)
    : Clip(std::move(clip)), ManualLoad(!Clip->Preload) {}

void AudioObject::AudioClipWrapper::OnPlay() {
    if (!ManualLoad) return;
    // Without this, the timer of an earlier play could drop the samples during a later one.
    Core::TimerManager::ClearTimer(UnloadHandle);
    UnloadHandle =
        Core::TimerManager::AddTimer(Clip->Length() + KeepSamplesSeconds, 1, this, [this] { Clip->UnloadAudioData(); });
}

// Members are built in the order of their declaration: CalculatePaths logs Type, which must come
// before Paths, and takes the row as a parameter because Row_ is built last.
AudioObject::AudioObject(const AudioObjectData& row)
    : Type(ToEnum(row.Name, SoundEvent::Invalid)),
      Paths(CalculatePaths(row)),
      Channel(ToEnum(row.AudioChannel, AudioChannel::Invalid)),
      Group(ToEnum(row.SoundGroup, SoundGroup::Invalid)),
      Playlist(ToEnum(row.Playlist, AudioPlaylistType::Invalid)),
      BehaviourOverride(ToEnum(row.BehaviourOverride, AudioBehaviour::Invalid)),
      Priority(row.Priority),
      LoadedStates(SplitToStrings(row.States, '|')),
      Row_(row) {}

// With "a,b|start|end" the paths are a and b while the time lies strictly between the two dates,
// and the row's own Paths otherwise. An override without exactly three parts, or with an
// unreadable date, is logged and also falls back to Paths.
std::vector<std::string> AudioObject::CalculatePaths(const AudioObjectData& row) const {
    const std::vector<std::string> season = SplitToStrings(row.SeasonalPathOverride, '|');
    const std::optional<double> start = season.size() == 3 ? Data::Content::ParseDateTime(season[1]) : std::nullopt;
    const std::optional<double> end = season.size() == 3 ? Data::Content::ParseDateTime(season[2]) : std::nullopt;
    if (start && end) {
        const double now = Core::TimerManager::GetTime();
        if (*start < now && now < *end) return SplitToStrings(season[0], ',');
    } else if (!row.SeasonalPathOverride.empty()) {
        Core::StudioDebug::LogError("Invalid SeasonalOverride params set for event: {}", Engine::EnumName(Type));
    }
    return SplitToStrings(row.Paths, ',');
}

// An Invalid Playlist or BehaviourOverride is allowed: GetClip then takes the first clip, and the
// channel decides the behaviour.
bool AudioObject::IsValid() const {
    return Type != SoundEvent::Invalid && Channel != AudioChannel::Invalid && Group != SoundGroup::Invalid &&
           !Paths.empty();
}

bool AudioObject::Owns(const Engine::AudioClip* clip) const {
    return std::ranges::any_of(Clips, [clip](const auto& wrapper) { return wrapper->Clip.get() == clip; });
}

// A call during a running load returns at once without waiting for it; InitialisedWaitHandle tells
// when the clips are there.
Engine::Task<> AudioObject::LoadClips() {
    if (Loading || InitialisedWaitHandle.IsSet()) co_return;
    const Engine::CancellationToken token = Loading.emplace().Token();
    for (const std::string& path : Paths) {
        const auto clip = co_await Engine::Assets().LoadAsync<Engine::AudioClip>(AddressOf(path));
        // The clip that just arrived is not in Clips yet, so UnloadClips could not release it.
        // Loading and the wait handle stay untouched, as they may already belong to a newer load.
        if (token.IsCancellationRequested()) co_return Engine::Assets().Release(AddressOf(path));
        if (clip) {
            Clips.push_back(std::make_unique<AudioClipWrapper>(clip));
        } else {
            // A failed path is skipped and the handle is still set at the end, so a loaded sound
            // can have fewer clips than paths, or none.
            Core::StudioDebug::LogError("Failed to load clip asset: {}", AddressOf(path));
        }
    }
    Loading.reset();
    InitialisedWaitHandle.Set();
}

void AudioObject::UnloadClips() {
    // Destroys the wrappers, so pointers obtained from GetClip must not be used after this.
    for (const auto& wrapper : std::exchange(Clips, {})) Engine::Assets().Release(wrapper->Clip->Address());
    if (Loading) std::exchange(Loading, std::nullopt)->Cancel();
    InitialisedWaitHandle.Reset();
}

// Sequential with three clips gives 0, 1, 2, 0, and its counter survives an unload. Random draws
// again until the index differs from the last one, which would never end with a single clip, hence
// the size check.
AudioObject::AudioClipWrapper* AudioObject::GetClip() {
    if (Clips.empty()) return nullptr;
    size_t index = 0;
    if (Playlist == AudioPlaylistType::Sequential) {
        index = CurrClipIdx++ % Clips.size();
    } else if (Playlist == AudioPlaylistType::Random && Clips.size() > 1) {
        do {
            index = Dice().Next() % Clips.size();
        } while (index == LastClip);
    }
    LastClip = index;
    return Clips[index].get();
}

// A maximum of 0 counts as not set and gives 1, whatever the minimum is; GetPitch does the same.
float AudioObject::GetVolume() const {
    return Row_.VolMax != 0 ? Dice().Range(Row_.VolMin, Row_.VolMax) : 1.0f;
}
float AudioObject::GetPitch() const {
    return Row_.PitchMax != 0 ? Dice().Range(Row_.PitchMin, Row_.PitchMax) : 1.0f;
}
float AudioObject::GetRandomTime() const {
    return Dice().Range(Row_.RandomTimeMin, Row_.RandomTimeMax);
}

}  // namespace Studio::Presentation
