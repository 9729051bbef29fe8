// The sound device, through OpenAL. Only the audio system uses these.
#pragma once

#include <AL/alc.h>

#include "engine/audio/audio_clip.h"

namespace Engine {

class AudioDevice {
public:
    /// Null when the machine has none; the game then runs silent.
    static std::shared_ptr<AudioDevice> Open();

    AudioDevice(ALCdevice* device, ALCcontext* context) : Device_(device), Context_(context) {}
    AudioDevice(const AudioDevice&) = delete;
    ~AudioDevice();

private:
    ALCdevice* Device_;
    ALCcontext* Context_;
};

/// A clip's samples on the device.
class AudioBuffer {
public:
    AudioBuffer(std::shared_ptr<AudioDevice> device, const Wave& wave);
    AudioBuffer(const AudioBuffer&) = delete;
    ~AudioBuffer();

private:
    friend class AudioVoice;

    std::shared_ptr<AudioDevice> Device_;
    unsigned Handle_ = 0;
};

/// One playing of a buffer.
class AudioVoice {
public:
    explicit AudioVoice(std::shared_ptr<AudioBuffer> buffer);
    AudioVoice(const AudioVoice&) = delete;
    ~AudioVoice();

    void Follow(bool runs, float gain, float pitch, bool loop);

private:
    std::shared_ptr<AudioBuffer> Buffer_;
    unsigned Handle_ = 0;
    bool Runs_ = false;
};

}  // namespace Engine
