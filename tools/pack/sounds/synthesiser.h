// A small synthesiser. A recipe is layers of tones and noise, each with its own envelope and filter:
//
//     Chime: !Synth
//       Reverb: 0.3
//       Layers:
//         - {Wave: Bell, Notes: E5 B5, Step: 0.08, Decay: 0.3}
//         - {Wave: Noise, LowPass: [6000, 500], Decay: 0.05, Gain: 0.4}
//
// In `Notes` each word lasts one `Step`: a note, a chord ("D3+A3"), "-" to hold the last one, or "." for a rest. A "|"
// only marks a bar. Times are seconds, and a pair is a glide from the first value to the second over the note.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/reflect/type.h"

namespace Pack {

ENGINE_ENUM(Waveform, Sine, Triangle, Saw, Square, Noise, Pluck, Bell, Strings);

struct SynthLayer {
    static void Describe(Engine::Type<SynthLayer>& type);

    Waveform Wave = Waveform::Sine;
    /// In hertz, for a layer without notes.
    Engine::Vec2 Pitch{440};
    std::string Notes;
    float Step = 0.1f;
    int Repeat = 1;
    float Start = 0;
    float Attack = 0.004f;
    /// At full strength. Unless set, a note that is held with "-" stays for as long as it is written.
    std::optional<float> Hold;
    /// The time in which it falls to about a third.
    float Decay = 0.1f;
    float Gain = 1;
    /// In hertz; 0 for none.
    Engine::Vec2 LowPass;
    Engine::Vec2 HighPass;
    /// From 0 to just under 1.
    float Resonance = 0;
    /// Each a rate in hertz and a depth as a share.
    Engine::Vec2 Vibrato;
    Engine::Vec2 Tremolo;
};

struct SynthRecipe {
    static void Describe(Engine::Type<SynthRecipe>& type);
    void Check(Engine::Problems& problems) const;

    float Seconds() const;
    Engine::Wave Render() const;

    std::vector<SynthLayer> Layers;
    /// The length of a seamless loop: what rings on past it is laid over its start.
    std::optional<float> Loop;
    float Reverb = 0;
    /// The loudest sample.
    float Peak = 0.8f;
};

}  // namespace Pack
