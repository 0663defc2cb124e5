#include "sound_baker/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <span>
#include <stdexcept>
#include <string>

#include "sound_baker/reverb.h"

namespace SoundBaker {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double HIGHEST_HERTZ = 16000;
constexpr double END_FADE_SECONDS = 0.02;
/// How loud a sound may still be where it ends, as a share of its peak.
constexpr double LOUDEST_END = 0.01;

size_t FrameCount(double seconds) {
    return static_cast<size_t>(std::llround(seconds * SAMPLE_RATE));
}

double SmoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

/// From -1 to 1. The standard distributions differ between libraries; the generator does not.
double NextSigned(std::minstd_rand& random) {
    return 2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
}

/// A sum of sines, of which the higher die away sooner, as in anything that is struck.
class Tone {
public:
    Tone(const Instrument& instrument, double frequency) {
        for (const auto& [ratio, level] : instrument.partials) {
            if (ratio * frequency < HIGHEST_HERTZ) {
                const double fade =
                    instrument.decay > 0 ? std::exp(-ratio / (instrument.decay * SAMPLE_RATE)) : 1;
                _sines.push_back({ratio, level, fade});
            }
        }
    }

    double Next(double frequency) {
        double sample = 0;
        for (Sine& sine : _sines) {
            sample += sine.level * std::sin(sine.ratio * _phase);
            sine.level *= sine.fade;
        }
        _phase += 2 * PI * frequency / SAMPLE_RATE;
        return sample;
    }

private:
    struct Sine {
        double ratio;
        double level;
        double fade;
    };

    std::vector<Sine> _sines;
    double _phase = 0;
};

/// White noise through two band-pass filters around the note's pitch.
class Breath {
public:
    Breath(const Instrument& instrument, std::minstd_rand& random)
        : _random(random),
          _damping(1 / instrument.noise),
          _fade(instrument.decay > 0 ? std::exp(-1 / (instrument.decay * SAMPLE_RATE)) : 1) {}

    double Next(double frequency) {
        const double gain = std::tan(PI * std::min(frequency, HIGHEST_HERTZ) / SAMPLE_RATE);
        double sample = NextSigned(_random) * _level;
        _level *= _fade;
        for (auto& [bandState, lowState] : _filters) {
            const double band = (bandState + gain * (sample - lowState)) / (1 + gain * (gain + _damping));
            bandState = 2 * band - bandState;
            lowState += 2 * gain * band;
            sample = band * _damping;
        }
        return sample;
    }

private:
    /// Makes up for what the filters take, so that a level means about the same as for a tone.
    static constexpr double START_LEVEL = 4;

    std::minstd_rand& _random;
    double _damping;
    double _fade;
    double _level = START_LEVEL;
    std::array<std::array<double, 2>, 2> _filters{};
};

/// Adds one voice of a note to the mix; `pan` runs from -1 (left) to 1 (right).
template <class Source>
void AddVoice(Sound& mix, const Note& note, Source source, double frequency, double pan) {
    const Instrument& instrument = note.instrument;
    const size_t first = FrameCount(note.start);
    const size_t count = FrameCount(note.held + instrument.release);
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * PI / 4;
    const Frame gains{note.level * std::cos(angle), note.level * std::sin(angle)};
    mix.resize(std::max(mix.size(), first + count));
    for (size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / SAMPLE_RATE;
        const double envelope =
            SmoothStep(time / instrument.attack) * SmoothStep(1 - (time - note.held) / instrument.release);
        const double semitones = instrument.glide * (1 - SmoothStep(time / instrument.glideTime));
        const double sample =
            envelope * source.Next(semitones == 0 ? frequency : frequency * std::exp2(semitones / 12));
        mix[first + i][0] += sample * gains[0];
        mix[first + i][1] += sample * gains[1];
    }
}

void AddNote(Sound& mix, const Note& note, std::minstd_rand& random) {
    const Instrument& instrument = note.instrument;
    const double pan = instrument.width * NextSigned(random);
    if (instrument.noise > 0) {
        AddVoice(mix, note, Breath(instrument, random), note.frequency, pan);
        return;
    }
    const Tone tone(instrument, note.frequency);
    if (instrument.detune == 0) {
        AddVoice(mix, note, tone, note.frequency, pan);
        return;
    }
    // Each voice keeps mostly to its own side, so the two shimmer rather than cancel.
    for (const double side : {-1.0, 1.0}) {
        const double cents = std::copysign(instrument.detune, side * pan);
        AddVoice(mix, note, tone, note.frequency * std::exp2(cents / 1200), side * instrument.width);
    }
}

double Peak(std::span<const Frame> frames) {
    double peak = 0;
    for (const auto& [left, right] : frames) {
        peak = std::max({peak, std::abs(left), std::abs(right)});
    }
    return peak;
}

/// What rings on past the end is heard over the beginning, just as if the music had been played twice.
void WrapAround(Sound& mix, size_t length) {
    for (size_t i = length; i < mix.size(); ++i) {
        mix[i % length][0] += mix[i][0];
        mix[i % length][1] += mix[i][1];
    }
    mix.resize(length);
}

void CutOff(Sound& mix, size_t length) {
    const size_t fade = std::min(length, FrameCount(END_FADE_SECONDS));
    if (Peak(std::span(mix).subspan(length - fade)) > LOUDEST_END * Peak(mix)) {
        throw std::runtime_error("the sound is cut off while still audible: raise its length");
    }
    mix.resize(length);
    for (size_t i = 0; i < fade; ++i) {
        for (double& sample : mix[length - 1 - i]) {
            sample *= static_cast<double>(i) / static_cast<double>(fade);
        }
    }
}

void Amplify(Sound& mix, double gain) {
    if (const double peak = Peak(mix) * gain; peak > 1) {
        const auto decibels = static_cast<int>(std::ceil(20 * std::log10(peak)));
        throw std::runtime_error("the sound clips: lower its volume by " + std::to_string(decibels) + " dB");
    }
    for (auto& [left, right] : mix) {
        left *= gain;
        right *= gain;
    }
}

}  // namespace

Sound Synthesize(const Recipe& recipe) {
    const size_t length = FrameCount(recipe.length);
    Sound mix(length);
    std::minstd_rand random;
    for (const Note& note : recipe.notes) {
        AddNote(mix, note, random);
    }
    if (recipe.reverbLevel > 0) {
        AddReverb(mix, recipe.reverbLevel, recipe.reverbSeconds);
    }
    if (recipe.isLoop) {
        WrapAround(mix, length);
    } else {
        CutOff(mix, length);
    }
    Amplify(mix, recipe.gain);
    return mix;
}

}  // namespace SoundBaker
