// The identifiers of sounds. A member's value is the CRC-32 of its name with the top bit flipped, so that values stay
// the same when members are added. Each enumeration also has `Invalid`, which is 0, and `Count`.
#pragma once

#include "engine/reflect/enum_table.h"
#include "presentation/audio/sound_names.h"

namespace Studio::Presentation {

namespace Detail {

struct CrcTable {
    constexpr CrcTable() {
        for (uint32_t byte = 0; byte < 256; ++byte) {
            uint32_t crc = byte;
            for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
            Entries[byte] = crc;
        }
    }

    uint32_t Entries[256]{};
};

inline constexpr CrcTable Crc;

/// Not zlib's, which cannot run at compile time.
constexpr int SoundId(const char* name) {
    uint32_t crc = 0xFFFFFFFF;
    while (*name) crc = Crc.Entries[(crc ^ *name++) & 0xFF] ^ (crc >> 8);
    return static_cast<int>(~crc ^ 0x80000000);
}

}  // namespace Detail

#define STUDIO_SOUND_ID(name) name = Detail::SoundId(#name),
#define STUDIO_SOUND_ENUM(E, LIST)                                   \
    enum class E : int { Invalid = 0, LIST(STUDIO_SOUND_ID) Count }; \
    const Engine::EnumTable& EnumTableOf(E)

STUDIO_SOUND_ENUM(SoundEvent, STUDIO_SOUND_EVENTS);
/// A group of the mixer.
STUDIO_SOUND_ENUM(SoundGroup, STUDIO_SOUND_GROUPS);
/// A pool of voices.
STUDIO_SOUND_ENUM(AudioChannel, STUDIO_AUDIO_CHANNELS);
/// What a new sound does when every voice of its channel is busy.
STUDIO_SOUND_ENUM(AudioBehaviour, STUDIO_AUDIO_BEHAVIOURS);
STUDIO_SOUND_ENUM(AudioPlaylistType, STUDIO_AUDIO_PLAYLISTS);

#undef STUDIO_SOUND_ENUM
#undef STUDIO_SOUND_ID

}  // namespace Studio::Presentation
