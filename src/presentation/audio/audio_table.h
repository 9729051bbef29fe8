#pragma once

#include "engine/scene/component.h"
#include "presentation/audio/audio_object.h"

namespace Studio::Presentation {

/// A row of the channel table, as it is downloaded.
struct AudioChannelData {
    static void Describe(Engine::Type<AudioChannelData>& type);

    std::string Name;
    int Max = 0;
    std::string Behaviour;
    bool IgnoreListenerPause = false;
};

struct AudioChannelDef {
    explicit AudioChannelDef(const AudioChannelData& row);
    bool IsValid() const { return Type != AudioChannel::Invalid && Behaviour != AudioBehaviour::Invalid && Max > 0; }

    AudioChannel Type;
    AudioBehaviour Behaviour;
    /// How many voices it has.
    int Max;
    bool IgnoreListenerPause;
};

/// The downloaded definitions of sounds and channels. The audio service adds it to its own object. A row that names
/// something this version does not know is dropped without a message.
class AudioTable : public Engine::Component {
public:
    static constexpr const char* AudioTableJsonName = "client/audio_table.json";
    static constexpr const char* ChannelTableJsonName = "client/channel_table.json";

    Engine::Task<> LoadTableData();

    AudioObject* GetAudioObject(SoundEvent ev) const;
    const AudioChannelDef* GetChannelDefinition(AudioChannel channel) const;

    Engine::Task<> LoadObjectsForState(const std::string& state) const;

    /// Releases a sound that several states name when any one of them unloads.
    void UnloadObjectsForState(const std::string& state) const;

    /// Logs the clips that a persistent sound shares with one that gets released.
    void VerifyPersistentObjects() const;

private:
    Engine::Task<> LoadAudioTable();
    Engine::Task<> LoadChannelTable();

    std::map<SoundEvent, std::shared_ptr<AudioObject>> AudioObjects;
    std::map<AudioChannel, AudioChannelDef> ChannelDefinitions;
    bool IsAudioTableLoaded = false;
    bool IsChannelTableLoaded = false;
};

}  // namespace Studio::Presentation
