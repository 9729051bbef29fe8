/*
 * Builds the name-to-value tables that reflection uses for the sound enumerations. Each value is
 * hashed from its name with the same function the enumerations in the header use, so the two
 * agree.
 */
#include "presentation/audio/sound_ids.h"

namespace Studio::Presentation {
namespace {

Engine::EnumTable MakeTable(const char* name, std::initializer_list<const char*> members) {
    Engine::EnumTable table{name, false, {{"Invalid", 0}}};
    for (const char* member : members) table.Members.push_back({member, Detail::SoundId(member)});
    // The argument is built before the push, so `back()` is still the last listed member, as for
    // the enumerator `Count`.
    table.Members.push_back({"Count", table.Members.back().Value + 1});
    return table;
}

}  // namespace

#define NAME(name) #name,
// The table is built on the first call and lives until the program ends, so the returned reference
// stays good.
#define TABLE(E, LIST)                                                      \
    const Engine::EnumTable& EnumTableOf(E) {                               \
        static const Engine::EnumTable table = MakeTable(#E, {LIST(NAME)}); \
        return table;                                                       \
    }

TABLE(SoundEvent, STUDIO_SOUND_EVENTS)
TABLE(SoundGroup, STUDIO_SOUND_GROUPS)
TABLE(AudioChannel, STUDIO_AUDIO_CHANNELS)
TABLE(AudioBehaviour, STUDIO_AUDIO_BEHAVIOURS)
TABLE(AudioPlaylistType, STUDIO_AUDIO_PLAYLISTS)

}  // namespace Studio::Presentation
