/*
 * Downloads the two tables and turns their rows into sounds and channel definitions, looked up by
 * enum value. LoadTableData must have run before lookups find anything. Persistent sounds start
 * loading their clips as soon as their row is read, the others when LoadObjectsForState is called
 * with one of their states.
 */
#include "presentation/audio/audio_table.h"

#include "core/core_extensions.h"
#include "core/core_manager.h"
#include "data/content/i_content_data_loader.h"
#include "engine/reflect/json_reading.h"

namespace Studio::Presentation {
namespace {

using Core::StudioDebug::LogError;
using Engine::Task;

/// Nothing when the file is empty or damaged: the game then runs without those sounds.
template <class Row>
Task<std::optional<std::vector<Row>>> DownloadRowsAsync(std::string fileName) {
    // The file name is taken by value because the coroutine still needs it after this wait.
    co_await Core::CoreManager::ContentLoader()->InitialisedWaitHandle().WaitAsync();
    try {
        const std::string text = co_await Core::CoreManager::ContentLoader()->StreamJsonDataAsync(fileName, true);
        const std::optional<Engine::DataNode> file = text.empty() ? std::nullopt : Engine::ParseJson(text, fileName);
        if (file) co_return Engine::ReadRows<Row>((*file)["Table"]);
    } catch (const std::runtime_error& error) {
        LogError(error.what());
    }
    co_return std::nullopt;
}

}  // namespace

void AudioChannelData::Describe(Engine::Type<AudioChannelData>& type) {
    type.Field("Name", &AudioChannelData::Name);
    type.Field("Max", &AudioChannelData::Max);
    type.Field("Behaviour", &AudioChannelData::Behaviour);
    type.Field("IgnoreListenerPause", &AudioChannelData::IgnoreListenerPause);
}

AudioChannelDef::AudioChannelDef(const AudioChannelData& row)
    : Type(Core::CoreExtensions::ToEnum(row.Name, AudioChannel::Invalid)),
      Behaviour(Core::CoreExtensions::ToEnum(row.Behaviour, AudioBehaviour::Invalid)),
      Max(row.Max),
      IgnoreListenerPause(row.IgnoreListenerPause) {}

// A table that could not be read leaves its flag false, so another call tries that one again and
// skips the one already loaded.
Task<> AudioTable::LoadTableData() {
    if (!IsAudioTableLoaded) co_await LoadAudioTable();
    if (!IsChannelTableLoaded) co_await LoadChannelTable();
}

Task<> AudioTable::LoadAudioTable() {
    const auto rows = co_await DownloadRowsAsync<AudioObjectData>(AudioTableJsonName);
    if (!rows) co_return;
    for (const AudioObjectData& row : *rows) {
        const auto sound = std::make_shared<AudioObject>(row);
        if (!sound->IsValid()) continue;
        // The first row for an event wins; a later one is logged and its clips are not loaded.
        if (!AudioObjects.emplace(sound->Type, sound).second) {
            LogError("{} has two rows for {}", AudioTableJsonName, row.Name);
        } else if (sound->Persistent()) {
            // Not awaited, so the table can count as loaded before these clips are there. A play
            // has to wait for the sound's own handle.
            sound->LoadClipsAsyncVoid();
        }
    }
    IsAudioTableLoaded = true;
}

Task<> AudioTable::LoadChannelTable() {
    const auto rows = co_await DownloadRowsAsync<AudioChannelData>(ChannelTableJsonName);
    if (!rows) co_return;
    for (const AudioChannelData& row : *rows) {
        const AudioChannelDef channel(row);
        // An invalid row is passed over before emplace, so it can neither take a channel's place
        // nor be logged as a duplicate.
        if (channel.IsValid() && !ChannelDefinitions.emplace(channel.Type, channel).second) {
            LogError("{} has two rows for {}", ChannelTableJsonName, row.Name);
        }
    }
    IsChannelTableLoaded = true;
}

// The table keeps ownership; null means that no valid row named the event.
AudioObject* AudioTable::GetAudioObject(SoundEvent ev) const {
    const auto found = AudioObjects.find(ev);
    return found != AudioObjects.end() ? found->second.get() : nullptr;
}

// The pointer leads into the map, whose entries keep their address when others are added.
const AudioChannelDef* AudioTable::GetChannelDefinition(AudioChannel channel) const {
    const auto found = ChannelDefinitions.find(channel);
    return found != ChannelDefinitions.end() ? &found->second : nullptr;
}

// A state counts when it equals one of the sound's LoadedStates exactly. Persistent sounds have
// none and are therefore never matched here or in UnloadObjectsForState.
Task<> AudioTable::LoadObjectsForState(const std::string& state) const {
    std::vector<Task<>> loads;
    for (const auto& [ev, sound] : AudioObjects) {
        if (std::ranges::count(sound->LoadedStates, state) > 0) loads.push_back(sound->LoadClips());
    }
    return Engine::WhenAll(std::move(loads));
}

void AudioTable::UnloadObjectsForState(const std::string& state) const {
    for (const auto& [ev, sound] : AudioObjects) {
        if (std::ranges::count(sound->LoadedStates, state) > 0) sound->UnloadClips();
    }
}

// Clips are released by address, so sharing is judged by path. The released paths are gathered in
// a first pass because a persistent sound may come earlier in the map than the one it conflicts
// with. If a persistent sound and one bound to a state both list "x", "x" is logged once for each
// time a persistent sound lists it.
void AudioTable::VerifyPersistentObjects() const {
    std::set<std::string> released;
    for (const auto& [ev, sound] : AudioObjects) {
        if (!sound->Persistent()) released.insert(sound->Paths.begin(), sound->Paths.end());
    }
    for (const auto& [ev, sound] : AudioObjects) {
        for (const std::string& path : sound->Paths) {
            if (!sound->Persistent() || !released.contains(path)) continue;
            LogError("Conflict between persistent and non persistent sounds: {}", path);
        }
    }
}

}  // namespace Studio::Presentation
