#pragma once

#include <istream>
#include <vector>

namespace SoundBaker {

/// One sine wave of a tone, at `ratio` times the note's frequency.
struct Partial {
    double ratio = 1;
    double level = 1;
};

/// How a note sounds. docs/sounds.md explains each value; times are in seconds.
struct Instrument {
    std::vector<Partial> partials{{}};
    double noise = 0;
    double attack = 0.005;
    double decay = 0;
    double release = 0.05;
    double detune = 0;
    double glide = 0;
    double glideTime = 0.05;
    double width = 0;
    double strum = 0;
};

struct Note {
    Instrument instrument;
    double start = 0;
    double held = 0;
    double level = 0;
    double frequency = 0;
};

/// A sound as its author wrote it, with beats already turned into seconds and decibels into factors.
struct Recipe {
    double length = 0;
    bool isLoop = false;
    double gain = 1;
    double reverbLevel = 0;
    double reverbSeconds = 1;
    std::vector<Note> notes;
};

/// Throws std::runtime_error, naming the line at fault.
Recipe ReadRecipe(std::istream& text);

}  // namespace SoundBaker
