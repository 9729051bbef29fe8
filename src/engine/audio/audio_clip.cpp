/*
 * Converts between WAV bytes and samples, and reads a clip's file on demand. Decoding finds the
 * format and data chunks by name, whatever their order or neighbours, and accepts only 16-bit PCM.
 * Encoding writes just those two chunks.
 */
#include "engine/audio/audio_clip.h"

#include "engine/base/log.h"
#include "engine/reflect/type.h"

namespace Engine {
namespace {

constexpr size_t ChunkHeaderSize = 8;

// The caller must make sure that the bytes exist. The bytes 0x22 0x56 give 0x5622, which is 22050.
// The cast to unsigned keeps bytes from 0x80 up from spreading their sign into the higher bits.
uint32_t LittleEndian(std::string_view bytes, size_t offset, size_t size) {
    uint32_t value = 0;
    for (size_t index = 0; index < size; ++index)
        value |= uint32_t{static_cast<uint8_t>(bytes[offset + index])} << 8 * index;
    return value;
}

std::string Bytes(size_t value, size_t size) {
    std::string bytes;
    for (size_t index = 0; index < size; ++index) bytes += static_cast<char>(value >> 8 * index);
    return bytes;
}

std::string_view FindChunk(std::string_view chunks, std::string_view name) {
    while (chunks.size() >= ChunkHeaderSize) {
        const size_t size = LittleEndian(chunks, 4, 4);
        // `substr` stops at the end of the view, so a chunk that claims too much yields what is
        // there.
        if (chunks.starts_with(name)) return chunks.substr(ChunkHeaderSize, size);
        // Chunks are padded to an even length: a size of 5 skips 8 + 5 + 1 = 14 bytes.
        chunks.remove_prefix(std::min(chunks.size(), ChunkHeaderSize + size + size % 2));
    }
    return {};
}

}  // namespace

std::optional<Wave> Wave::Decode(std::string_view bytes) {
    if (bytes.size() < 12 || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE") return std::nullopt;
    const std::string_view format = FindChunk(bytes.substr(12), "fmt ");
    const std::string_view data = FindChunk(bytes.substr(12), "data");
    // The length is tested first, since the last read needs bytes 14 and 15. Format 1 is PCM.
    if (format.size() < 16 || LittleEndian(format, 0, 2) != 1 || LittleEndian(format, 14, 2) != 16) return std::nullopt;

    Wave wave{static_cast<int>(LittleEndian(format, 4, 4)), static_cast<int>(LittleEndian(format, 2, 2))};
    if (wave.Channels < 1 || wave.Channels > 2 || wave.SampleRate < 1 || wave.SampleRate > 384000) return std::nullopt;
    // Keeps whole frames only: 11 bytes of stereo hold 5 samples, of which 4 are kept.
    wave.Samples.resize(data.size() / 2 / wave.Channels * wave.Channels);
    for (size_t index = 0; index < wave.Samples.size(); ++index) {
        wave.Samples[index] = static_cast<int16_t>(LittleEndian(data, 2 * index, 2));
    }
    return wave;
}

std::string Wave::Encode() const {
    std::string body = "WAVEfmt " + Bytes(16, 4) + Bytes(1, 2) + Bytes(Channels, 2) + Bytes(SampleRate, 4) +
                       Bytes(SampleRate * Channels * 2, 4) + Bytes(Channels * 2, 2) + Bytes(16, 2) + "data" +
                       Bytes(Samples.size() * 2, 4);
    for (const int16_t sample : Samples) body += Bytes(static_cast<uint16_t>(sample), 2);
    // The size leaves out the first 8 bytes of the file: 100 samples give 36 + 200 = 236.
    return "RIFF" + Bytes(body.size(), 4) + body;
}

void AudioClip::Describe(Type<AudioClip>& type) {
    type.Field("File", &AudioClip::File, Required);
    type.Field("Length", &AudioClip::Length_);
    type.Field("Preload", &AudioClip::Preload);
}

float AudioClip::Length() const {
    // An unreadable or damaged file yields an empty wave, so its length is stored as 0 and the
    // file is not read here again.
    if (!Length_) Length_ = ReadWave().Seconds();
    return *Length_;
}

Wave AudioClip::ReadWave() const {
    const std::optional<std::string> bytes = File.ReadBytes();
    std::optional<Wave> wave = bytes ? Wave::Decode(*bytes) : Wave();
    if (!wave) Log::Error("{} is not a 16-bit WAV file", File.Name());
    return wave ? std::move(*wave) : Wave();
}

}  // namespace Engine
