/*
 * Turns sound recipes into WAV files with clip definitions, and authored sound files into the
 * event and channel tables. BuildSounds declares the SoundEvent names first, has BuildClip handle
 * each recipe, then walks the source files to gather channels and event rows. A row's name is
 * either written out in full or, for characters, composed from character, action and variant.
 * Mistakes collect in the shared build, which carries on after them.
 */
#include "pack/sounds/sounds.h"

#include <nlohmann/json.hpp>

#include "engine/base/text.h"
#include "pack/sounds/synthesiser.h"
#include "pack/yaml.h"
#include "presentation/audio/audio_table.h"

namespace Pack {
namespace {

using namespace Studio::Presentation;
using Engine::DataNode;
using Json = nlohmann::ordered_json;

/// A longer clip is in memory only around its use.
constexpr float LongestPreloadedSeconds = 8;

// One channel's settings as authored. ChannelRows also writes these defaults for a channel that
// has no entry.
struct AuthoredChannel {
    static void Describe(Engine::Type<AuthoredChannel>& type) {
        type.Field("Max", &AuthoredChannel::Max);
        type.Field("Behaviour", &AuthoredChannel::Behaviour);
        type.Field("IgnoreListenerPause", &AuthoredChannel::IgnoreListenerPause);
    }

    int Max = 2;
    AudioBehaviour Behaviour = AudioBehaviour::Overwrite;
    bool IgnoreListenerPause = false;
};

// The form shared by entries under Events and a character's actions. In Volume, Pitch and
// RandomTime, x goes to the Min column and y to the Max column.
struct AuthoredEvent {
    static void Describe(Engine::Type<AuthoredEvent>& type) {
        type.Field("Clips", &AuthoredEvent::Clips, Engine::Required);
        type.Field("Channel", &AuthoredEvent::Channel, Engine::Required);
        type.Field("Group", &AuthoredEvent::Group, Engine::Required);
        type.Field("Playlist", &AuthoredEvent::Playlist);
        type.Field("Priority", &AuthoredEvent::Priority);
        type.Field("Volume", &AuthoredEvent::Volume);
        type.Field("Pitch", &AuthoredEvent::Pitch);
        type.Field("RandomTime", &AuthoredEvent::RandomTime);
        type.Field("Behaviour", &AuthoredEvent::Behaviour);
        type.Field("States", &AuthoredEvent::States);
        type.Field("Season", &AuthoredEvent::Season);
    }

    std::vector<std::string> Clips;
    AudioChannel Channel = AudioChannel::Invalid;
    SoundGroup Group = SoundGroup::Invalid;
    AudioPlaylistType Playlist = AudioPlaylistType::Random;
    float Priority = 0;
    Engine::Vec2 Volume{1};
    Engine::Vec2 Pitch{1};
    Engine::Vec2 RandomTime;
    // Invalid means no override, and becomes an empty string in the table.
    AudioBehaviour Behaviour = AudioBehaviour::Invalid;
    std::vector<std::string> States;
    /// A clip, a start date and an end date.
    std::vector<std::string> Season;
};

void BuildClip(ContentBuild& build, const DataNode& node) {
    // A rise in the error count shows that this recipe was bad. It has to stop here then, since
    // Seconds() parses the notes again and throws on one it can't read.
    const size_t mistakes = build.Mistakes.Errors().size();
    const auto recipe = build.Read<SynthRecipe>(node);
    if (build.Mistakes.Errors().size() > mistakes) return;

    // Keeps what follows the first slash: "Sounds/Chime" gives "Chime". Without a slash, npos + 1
    // wraps to 0, so the whole key is the name.
    const std::string name = node.Key.substr(node.Key.find('/') + 1);
    const std::string file = "sounds/" + name + ".wav";
    // The lambda holds its own copy of the recipe, so it needs none of this call's locals when it
    // runs.
    build.Output.Generate("files/" + file, Fingerprint(node), node.Place,
                          [recipe] { return recipe.Render().Encode(); });
    DataNode clip = DataNode::Map("AudioClip", node.Place);
    clip.Set("File", file);
    // Worked out from the recipe's times without rendering, yet equal to the rendered length to
    // the sample.
    clip.Set("Length", fmt::to_string(recipe.Seconds()));
    clip.Set("Preload", fmt::to_string(recipe.Seconds() <= LongestPreloadedSeconds));
    build.Definitions.Add(AudioObject::AddressOf(name), std::move(clip));
}

Json EventRow(ContentBuild& build, const std::string& name, const DataNode& node) {
    const auto event = build.Read<AuthoredEvent>(node);
    build.ExpectName("SoundEvent", DataNode::Scalar(name, node.Place));
    for (const std::string& clip : event.Clips) {
        build.ExpectAsset(DataNode::Scalar(AudioObject::AddressOf(clip), node.Place), Engine::IsA<Engine::AudioClip>,
                          typeid(Engine::AudioClip));
    }
    return {{"Name", name},
            {"Paths", Engine::Join(event.Clips, ",")},
            {"AudioChannel", Engine::EnumName(event.Channel)},
            {"SoundGroup", Engine::EnumName(event.Group)},
            {"Playlist", Engine::EnumName(event.Playlist)},
            {"Priority", event.Priority},
            {"VolMin", event.Volume.x},
            {"VolMax", event.Volume.y},
            {"PitchMin", event.Pitch.x},
            {"PitchMax", event.Pitch.y},
            {"RandomTimeMin", event.RandomTime.x},
            {"RandomTimeMax", event.RandomTime.y},
            {"BehaviourOverride", event.Behaviour == AudioBehaviour::Invalid ? "" : Engine::EnumName(event.Behaviour)},
            {"States", Engine::Join(event.States, "|")},
            {"SeasonalPathOverride", Engine::Join(event.Season, "|")}};
}

// For archer and attack it tries sfx_archer_attack_0 and sfx_archer_attack_1, and adds a row for
// each that the SoundEvent enum has, both from the same authored action. A character that yields
// no row at all is a mistake.
void AddCharacterRows(ContentBuild& build, const DataNode& character, Json& rows) {
    const size_t before = rows.size();
    for (const DataNode& action : character.Items) {
        for (const int variant : {0, 1}) {
            const std::string name = fmt::format("sfx_{}_{}_{}", character.Key, action.Key, variant);
            if (Engine::ParseEnum<SoundEvent>(name)) rows.push_back(EventRow(build, name, action));
        }
    }
    if (rows.size() == before) build.Mistakes.Error(character, "there are no sound events of '" + character.Key + "'");
}

/// Every channel gets a row, or the game would warn of it at each start.
Json ChannelRows(ContentBuild& build, const DataNode& authored) {
    const auto channels = build.Read<Engine::OrderedMap<AudioChannel, AuthoredChannel>>(authored);
    Json rows = Json::array();
    for (const AudioChannel id : Engine::EnumValues<AudioChannel>()) {
        if (id == AudioChannel::Invalid || id == AudioChannel::Count) continue;
        const AuthoredChannel channel = channels.ValueOr(id);
        rows.push_back({{"Name", Engine::EnumName(id)},
                        {"Max", channel.Max},
                        {"Behaviour", Engine::EnumName(channel.Behaviour)},
                        {"IgnoreListenerPause", channel.IgnoreListenerPause}});
    }
    return rows;
}

}  // namespace

void BuildSounds(ContentBuild& build) {
    for (const auto& member : EnumTableOf(SoundEvent{}).Members) build.DeclareName("SoundEvent", member.Name);
    for (const DataNode& recipe : build.Definitions.Take("Synth")) BuildClip(build, recipe);

    // Explicitly an array, so that without events the table is empty rather than null.
    Json events = Json::array();
    // Gathered over all files before ChannelRows runs, because that writes the whole enum in one
    // go: run per file, it would fill in defaults for channels authored elsewhere.
    DataNode channels;
    for (const DataNode& source : build.TakeSources("sounds")) {
        const DataNode file = build.Definitions.Expand(source);
        for (const DataNode& channel : file["Channels"].Items) channels.Set(channel.Key, channel);
        for (const DataNode& event : file["Events"].Items) events.push_back(EventRow(build, event.Key, event));
        for (const DataNode& character : file["Characters"].Items) AddCharacterRows(build, character, events);
    }
    build.Bucket.AddJson(AudioTable::AudioTableJsonName, {{"Table", std::move(events)}});
    build.Bucket.AddJson(AudioTable::ChannelTableJsonName, {{"Table", ChannelRows(build, channels)}});
}

}  // namespace Pack
