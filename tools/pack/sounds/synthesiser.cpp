/*
 * Renders a recipe to 16-bit samples by summing its notes into one float buffer. NotesOf turns
 * each layer's text into timed notes, and AddNote runs each through its own oscillator, filters
 * and envelope. Reverb, folding of the loop and scaling to the peak then follow on the whole mix,
 * in that order. Check has to pass before Seconds or Render is called, since they divide by times
 * and pitches and let the exception for a bad note escape.
 */
#include "pack/sounds/synthesiser.h"

#include <numbers>

#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/base/text.h"

namespace Pack {
namespace {

constexpr float Rate = 22050;
constexpr float Tau = 2 * std::numbers::pi_v<float>;
/// A note is cut this many decay times after it starts to fall.
constexpr float AudibleDecays = 5;
// The slowest echo line takes 1571 samples, about 0.07 s, so this is some 17 rounds; at 0.77 a
// round, about 1% is left.
constexpr float ReverbTail = 1.2f;

struct Note {
    float Start;
    float Hold;
    Engine::Vec2 Pitch;
};

size_t SampleAt(float seconds) {
    return static_cast<size_t>(seconds * Rate);
}

/// "C4", "F#2" or "Bb3".
float HertzOf(const std::string& name) {
    // The position in this string is the number of semitones above C: E is 4, F is 5, A is 9. An
    // empty name looks for '?', which isn't there.
    const size_t letter = std::string_view("C D EF G A B").find(name.empty() ? '?' : name[0]);
    const int accidental = name.size() < 3 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    const std::optional<int> octave = name.empty() ? std::nullopt : Engine::ParseInt(name.substr(accidental ? 2 : 1));
    if (letter == name.npos || !octave) throw std::invalid_argument("'" + name + "' is not a note");
    // Counts from A4 at 440 Hz, with 12 semitones to a doubling. "F#2" is 5 + 1 - 9 = -3 semitones
    // and -2 octaves, so 440 * 2^-2.25, about 92.5 Hz.
    return 440 * std::exp2(static_cast<float>(static_cast<int>(letter) + accidental - 9) / 12 +
                           static_cast<float>(*octave - 4));
}

std::vector<Note> NotesOf(const SynthLayer& layer) {
    std::vector<Note> notes;
    float time = layer.Start;
    size_t chord = 0;
    for (int round = 0; round < layer.Repeat; ++round) {
        for (const std::string& word : Engine::Split(layer.Notes.empty() ? "x" : layer.Notes, ' ')) {
            if (word.empty() || word == "|") continue;
            // Marks where the latest chord begins in the list. A rest moves the mark to the end,
            // so a "-" after it finds nothing to hold.
            if (word != "-") chord = notes.size();
            if (word == "-") {
                for (Note& held : std::span(notes).subspan(chord)) {
                    // The hold lasts to the end of this word. With Step 0.1 and Attack 0.004, "C4
                    // -" gives 0.1 + 0.1 - 0 - 0.004 = 0.196 s, and a further "-" gives 0.296 s.
                    held.Hold = layer.Hold.value_or(std::max(time + layer.Step - held.Start - layer.Attack, 0.0f));
                }
            } else if (word != ".") {
                // "x" strikes the layer's own pitch, for drums.
                for (const std::string& name : Engine::Split(word, '+')) {
                    notes.push_back(
                        {time, layer.Hold.value_or(0), name == "x" ? layer.Pitch : Engine::Vec2(HertzOf(name))});
                }
            }
            time += layer.Step;
        }
    }
    return notes;
}

float LengthOf(const Note& note, const SynthLayer& layer) {
    return layer.Attack + note.Hold + AudibleDecays * layer.Decay;
}

// Moves by equal ratios: halfway from 6000 to 500 is about 1732, not 3250. The range must start
// above 0.
float Glide(Engine::Vec2 range, float progress) {
    return range.x == range.y ? range.x : range.x * std::pow(range.y / range.x, progress);
}

class Oscillator {
public:
    Oscillator(Waveform wave, Engine::Random& random) : Wave_(wave), Random_(random) {}

    /// `fading` falls from 1 as the note ages, and dulls the struck sounds.
    float Next(float hertz, float fading) {
        Step_ = hertz / Rate;
        // Adding up steps, rather than multiplying time by pitch, keeps the wave unbroken while
        // the pitch glides or wavers.
        Cycles_ += Step_;
        switch (Wave_) {
            case Waveform::Sine:
                return Sine(1);
            case Waveform::Triangle:
                return 4 * std::abs(Phase(1, 0.75) - 0.5f) - 1;
            case Waveform::Saw:
                return Saw(1);
            case Waveform::Square:
                return 0.7f * (Saw(1) - Saw(1, 0.5));
            case Waveform::Noise:
                return Random_.Range(-1.0f, 1.0f);
            case Waveform::Pluck:
                // Higher partials fade faster: with `fading` at 0.5 the second has a weight of
                // 0.3, the third 0.1 and the fifth about 0.03.
                return 0.7f *
                       (Sine(1) + fading * (0.6f * Sine(2) + fading * (0.4f * Sine(3) + 0.25f * fading * Sine(5))));
            case Waveform::Bell:
                return 0.7f * (Sine(1) + fading * (0.5f * Sine(2.76) + 0.3f * fading * Sine(5.4)));
            case Waveform::Strings:
                return 0.45f * (Saw(0.996) + Saw(1, 0.3) + Saw(1.005, 0.7));
        }
        return 0;
    }

private:
    // Cycles_ is left unwrapped, since wrapping it at a whole cycle would make partials such as
    // 2.76 jump.
    float Phase(double ratio, double offset = 0) const {
        const double cycles = Cycles_ * ratio + offset;
        return static_cast<float>(cycles - std::floor(cycles));
    }

    // Silent from half the sample rate up, where a partial would fold back as a false lower tone.
    float Sine(double ratio) const { return Step_ * ratio < 0.5 ? std::sin(Tau * Phase(ratio)) : 0.0f; }

    /// With its jump rounded off, which would otherwise alias.
    float Saw(double ratio, double offset = 0) const {
        const float phase = Phase(ratio, offset);
        // Both corrections act only within one step of the jump. They pull the samples on either
        // side towards 0, so the wave crosses from 1 to -1 less abruptly.
        const float after = std::max(1 - phase / Step_, 0.0f);
        const float before = std::max(1 - (1 - phase) / Step_, 0.0f);
        return 2 * phase - 1 + after * after - before * before;
    }

    Waveform Wave_;
    Engine::Random& Random_;
    double Cycles_ = 0;
    float Step_ = 0;
};

/// A two-pole state-variable filter.
class Filter {
public:
    float LowPass(float input, float hertz, float resonance) {
        // Retunes only when the cutoff changes. The cap keeps the tangent's argument below a
        // quarter turn, where it would go to infinity.
        if (std::exchange(Hertz_, hertz) != hertz) Tuning_ = std::tan(0.5f * Tau * std::min(hertz / Rate, 0.45f));
        const float damping = 1.4f * (1 - resonance);
        const float band = (Band_ + Tuning_ * (input - Low_)) / (1 + Tuning_ * (Tuning_ + damping));
        const float low = Low_ + Tuning_ * band;
        // The state carries over to the next sample, so each note needs its own filter for each
        // pass, fed in order.
        Band_ = 2 * band - Band_;
        Low_ = 2 * low - Low_;
        return low;
    }

private:
    float Hertz_ = 0;
    float Tuning_ = 0;
    float Band_ = 0;
    float Low_ = 0;
};

void AddNote(std::span<float> mix, const Note& note, const SynthLayer& layer, Engine::Random& random) {
    Oscillator oscillator(layer.Wave, random);
    Filter lowPass, highPass;
    const float glideTime = layer.Attack + note.Hold + 2 * layer.Decay;
    // What is left of the envelope after five decays, about 0.007. Subtracting it lets the note
    // end at 0 instead of with a click.
    const float floor = std::exp(-AudibleDecays);
    const size_t first = SampleAt(note.Start);
    for (size_t index = 0; index < SampleAt(LengthOf(note, layer)) && first + index < mix.size(); ++index) {
        const float time = static_cast<float>(index) / Rate;
        const float progress = std::min(time / glideTime, 1.0f);
        const float fading = std::exp(-std::max(time - layer.Attack - note.Hold, 0.0f) / layer.Decay);
        const float vibrato = layer.Vibrato.y == 0 ? 1 : 1 + layer.Vibrato.y * std::sin(Tau * layer.Vibrato.x * time);
        float sample = oscillator.Next(Glide(note.Pitch, progress) * vibrato, fading);
        if (layer.LowPass.x > 0) sample = lowPass.LowPass(sample, Glide(layer.LowPass, progress), layer.Resonance);
        // What the low-pass would keep is taken away, which leaves the highs.
        if (layer.HighPass.x > 0) sample -= highPass.LowPass(sample, Glide(layer.HighPass, progress), 0);
        if (layer.Tremolo.y != 0)
            sample *= 1 - layer.Tremolo.y * (0.5f + 0.5f * std::sin(Tau * layer.Tremolo.x * time));
        mix[first + index] += sample * layer.Gain * std::min(time / layer.Attack, 1.0f) * (fading - floor);
    }
}

/// Four damped echoes side by side, smeared by two all-pass filters.
void AddReverb(std::vector<float>& mix, float amount) {
    std::vector<float> wet(mix.size());
    for (const size_t delay : {1031, 1193, 1361, 1571}) {
        std::vector<float> line(delay);
        float damped = 0;
        for (size_t index = 0; index < mix.size(); ++index) {
            // The slot still holds what was written `delay` samples ago, so it must be read before
            // it is overwritten below.
            float& echo = line[index % delay];
            wet[index] += echo;
            damped += 0.55f * (echo - damped);
            echo = mix[index] + 0.77f * damped;
        }
    }
    for (const size_t delay : {241, 83}) {
        std::vector<float> line(delay);
        for (size_t index = 0; index < mix.size(); ++index) {
            const float fed = wet[index] + 0.6f * line[index % delay];
            wet[index] = std::exchange(line[index % delay], fed) - 0.6f * fed;
        }
    }
    for (size_t index = 0; index < mix.size(); ++index) mix[index] += 0.3f * amount * wet[index];
}

float RingingSeconds(const SynthRecipe& recipe) {
    float end = 0;
    for (const SynthLayer& layer : recipe.Layers) {
        for (const Note& note : NotesOf(layer)) end = std::max(end, note.Start + LengthOf(note, layer));
    }
    return end + (recipe.Reverb > 0 ? ReverbTail : 0);
}

}  // namespace

void SynthLayer::Describe(Engine::Type<SynthLayer>& type) {
    type.Field("Wave", &SynthLayer::Wave);
    type.Field("Pitch", &SynthLayer::Pitch);
    type.Field("Notes", &SynthLayer::Notes);
    type.Field("Step", &SynthLayer::Step);
    type.Field("Repeat", &SynthLayer::Repeat);
    type.Field("Start", &SynthLayer::Start);
    type.Field("Attack", &SynthLayer::Attack);
    type.Field("Hold", &SynthLayer::Hold);
    type.Field("Decay", &SynthLayer::Decay);
    type.Field("Gain", &SynthLayer::Gain);
    type.Field("LowPass", &SynthLayer::LowPass);
    type.Field("HighPass", &SynthLayer::HighPass);
    type.Field("Resonance", &SynthLayer::Resonance);
    type.Field("Vibrato", &SynthLayer::Vibrato);
    type.Field("Tremolo", &SynthLayer::Tremolo);
}

void SynthRecipe::Describe(Engine::Type<SynthRecipe>& type) {
    type.Field("Layers", &SynthRecipe::Layers, Engine::Required);
    type.Field("Loop", &SynthRecipe::Loop);
    type.Field("Reverb", &SynthRecipe::Reverb);
    type.Field("Peak", &SynthRecipe::Peak);
    type.Check(&SynthRecipe::Check);
}

// NotesOf is run here only for its exception, which becomes a problem naming the layer's first bad
// note. An unset Loop counts as 1 and passes.
void SynthRecipe::Check(Engine::Problems& problems) const {
    for (const SynthLayer& layer : Layers) {
        if (std::min({layer.Attack, layer.Decay, layer.Pitch.x, layer.Pitch.y, Loop.value_or(1)}) <= 0 ||
            layer.Start < 0) {
            problems.emplace_back("times and pitches must be above 0");
        }
        try {
            NotesOf(layer);
        } catch (const std::invalid_argument& error) {
            problems.emplace_back(error.what());
        }
    }
}

float SynthRecipe::Seconds() const {
    return static_cast<float>(SampleAt(Loop ? *Loop : RingingSeconds(*this))) / Rate;
}

Engine::Wave SynthRecipe::Render() const {
    const size_t length = SampleAt(Loop ? *Loop : RingingSeconds(*this));
    std::vector<float> mix(std::max(length, SampleAt(RingingSeconds(*this))));
    Engine::Random random;
    for (const SynthLayer& layer : Layers) {
        for (const Note& note : NotesOf(layer)) AddNote(mix, note, layer, random);
    }
    if (Reverb > 0) AddReverb(mix, Reverb);
    // With a loop of 2 s and sound to 2.5 s, samples 44100 to 55124 are added to 0 to 11024.
    // Without Loop the two lengths are equal and nothing is folded.
    for (size_t index = length; index < mix.size(); ++index) mix[index % length] += mix[index];
    mix.resize(length);

    // Starts just above 0 so that a silent mix isn't divided by 0.
    float loudest = 1e-6f;
    for (const float sample : mix) loudest = std::max(loudest, std::abs(sample));
    Engine::Wave wave{.SampleRate = static_cast<int>(Rate)};
    // Only the balance between layers' gains matters, as the loudest sample lands on Peak: 0.8
    // gives 26213.
    for (const float sample : mix)
        wave.Samples.push_back(static_cast<int16_t>(sample / loudest * Engine::Clamp01(Peak) * 32767));
    return wave;
}

}  // namespace Pack
