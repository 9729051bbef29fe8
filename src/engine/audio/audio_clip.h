// Sounds, as assets read from WAV files.
#pragma once

#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

/// Sixteen-bit samples, the channels interleaved.
struct Wave {
    /// Nothing unless the bytes are a 16-bit mono or stereo WAV file.
    static std::optional<Wave> Decode(std::string_view bytes);
    std::string Encode() const;

    float Seconds() const { return static_cast<float>(Samples.size()) / static_cast<float>(Channels * SampleRate); }

    int SampleRate = 22050;
    int Channels = 1;
    std::vector<int16_t> Samples;
};

class AudioBuffer;

/// A sound from a WAV file. Its samples are read when it is first heard; a damaged file is logged and stays silent.
class AudioClip : public Asset {
public:
    static void Describe(Type<AudioClip>& type);
    bool IsShared() const override { return true; }

    float Length() const;

    /// Frees the samples until the clip is next played. A source that is playing them keeps them.
    void UnloadAudioData() { Buffer_.reset(); }

    PackedFile File;
    /// False for a long clip, whose owner should unload it between uses.
    bool Preload = true;

private:
    friend class AudioSystem;

    Wave ReadWave() const;

    /// Authored, it spares a silent run from reading the file.
    mutable std::optional<float> Length_;
    std::shared_ptr<AudioBuffer> Buffer_;
};

}  // namespace Engine
