/*
 * Wraps OpenAL handles in owning objects: a device with its context, a buffer filled from a Wave,
 * and a voice that plays one buffer. A voice shares its buffer and the buffer shares the device,
 * so each is deleted while what it rests on still exists.
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/base/log.h"

namespace Engine {

std::shared_ptr<AudioDevice> AudioDevice::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (context && alcMakeContextCurrent(context)) return std::make_shared<AudioDevice>(device, context);

    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    Log::Info("There is no sound device, so the game runs silent");
    return nullptr;
}

AudioDevice::~AudioDevice() {
    // OpenAL refuses to destroy a current context or to close a device that still has one, hence
    // this order.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context_);
    alcCloseDevice(Device_);
}

AudioBuffer::AudioBuffer(std::shared_ptr<AudioDevice> device, const Wave& wave) : Device_(std::move(device)) {
    alGenBuffers(1, &Handle_);
    alBufferData(Handle_, wave.Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, wave.Samples.data(),
                 static_cast<ALsizei>(wave.Samples.size() * sizeof(int16_t)), wave.SampleRate);
}

AudioBuffer::~AudioBuffer() {
    alDeleteBuffers(1, &Handle_);
}

AudioVoice::AudioVoice(std::shared_ptr<AudioBuffer> buffer) : Buffer_(std::move(buffer)) {
    alGenSources(1, &Handle_);
    alSourcei(Handle_, AL_BUFFER, static_cast<ALint>(Buffer_->Handle_));
}

AudioVoice::~AudioVoice() {
    alDeleteSources(1, &Handle_);
}

void AudioVoice::Follow(bool runs, float gain, float pitch, bool loop) {
    alSourcef(Handle_, AL_GAIN, gain);
    alSourcef(Handle_, AL_PITCH, pitch);
    alSourcei(Handle_, AL_LOOPING, loop);
    // Playing a source that already plays would restart it, so OpenAL is called only when the
    // state changes.
    if (std::exchange(Runs_, runs) != runs) runs ? alSourcePlay(Handle_) : alSourcePause(Handle_);
}

}  // namespace Engine
