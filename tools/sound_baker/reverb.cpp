#include "sound_baker/reverb.h"

#include <cmath>

namespace SoundBaker {
namespace {

/// In samples. Primes, so that the echoes never fall together.
constexpr size_t ECHO_DELAYS[] = {1087, 1361, 1621, 1973, 2333, 2741, 3209, 3719};
constexpr size_t DIFFUSER_DELAYS[] = {149, 233, 379, 557};
constexpr size_t ECHO_COUNT = std::size(ECHO_DELAYS);
constexpr double DIFFUSION = 0.6;
/// The share of the treble that survives one trip round the room.
constexpr double BRIGHTNESS = 0.55;
/// After this many reverb times the echo is below what 16 bits can hold.
constexpr double TAIL_FACTOR = 1.7;

class Delay {
public:
    explicit Delay(size_t length) : _samples(length) {}

    double Oldest() const { return _samples[_position]; }

    void Push(double sample) {
        _samples[_position] = sample;
        _position = (_position + 1) % _samples.size();
    }

private:
    std::vector<double> _samples;
    size_t _position = 0;
};

/// Delay lines that feed one another, behind all-pass filters that smear each attack.
class Room {
public:
    explicit Room(double seconds) {
        for (const size_t length : DIFFUSER_DELAYS) {
            _diffusers.emplace_back(length);
        }
        for (const size_t length : ECHO_DELAYS) {
            _echoes.push_back(
                {Delay(length), std::pow(0.001, static_cast<double>(length) / (seconds * SAMPLE_RATE))});
        }
    }

    Frame Next(double input) {
        input = Diffuse(input);
        Frame output{};
        double sum = 0;
        for (size_t i = 0; i < ECHO_COUNT; ++i) {
            Echo& echo = _echoes[i];
            echo.sample += BRIGHTNESS * (echo.feedback * echo.line.Oldest() - echo.sample);
            output[i % 2] += echo.sample / 2;
            sum += echo.sample;
        }
        // A reflection about the mean mixes the lines without adding energy. Passing each on to its
        // neighbour keeps any one line from ringing at its own pitch.
        for (size_t i = 0; i < ECHO_COUNT; ++i) {
            const double reflected = _echoes[(i + 1) % ECHO_COUNT].sample - 2 * sum / ECHO_COUNT;
            _echoes[i].line.Push(reflected + (i % 4 < 2 ? input : -input));
        }
        return output;
    }

private:
    struct Echo {
        Delay line;
        double feedback;
        double sample = 0;
    };

    double Diffuse(double sample) {
        for (Delay& diffuser : _diffusers) {
            const double delayed = diffuser.Oldest();
            const double stored = sample + DIFFUSION * delayed;
            diffuser.Push(stored);
            sample = delayed - DIFFUSION * stored;
        }
        return sample;
    }

    std::vector<Delay> _diffusers;
    std::vector<Echo> _echoes;
};

}  // namespace

void AddReverb(Sound& sound, double level, double seconds) {
    sound.resize(sound.size() + static_cast<size_t>(TAIL_FACTOR * seconds * SAMPLE_RATE));
    Room room(seconds);
    for (auto& [left, right] : sound) {
        const Frame echo = room.Next((left + right) / 2);
        left += level * echo[0];
        right += level * echo[1];
    }
}

}  // namespace SoundBaker
