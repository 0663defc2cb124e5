/*
 * Turns the text of a recipe into a Recipe, one line at a time, refusing bad input with a
 * std::runtime_error. The Reader keeps the tempo, the instruments and the recipe so far from line
 * to line, so order matters: a tempo counts only for the lines below it, and the length and an
 * instrument must come before the notes that need them. The first word of a line picks the
 * statement, which takes its further words from the same stream. ReadRecipe puts the line number
 * in front of whatever message comes up from below.
 */
#include "sound_baker/recipe.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace SoundBaker {
namespace {

// Compared with the number as written, before beats become seconds: at tempo 20, 600 beats pass
// and last 1800 seconds.
constexpr double LONGEST_SECONDS = 600;

struct Range {
    double least;
    double most;
};

constexpr Range TIME{0, LONGEST_SECONDS};
// Never 0, since the synthesizer divides by attack, release and glide time.
constexpr Range DURATION{0.001, LONGEST_SECONDS};
constexpr Range FRACTION{0, 1};

struct Setting {
    std::string_view name;
    double Instrument::*value;
    Range range;
};

// A setting left out keeps its default from Instrument, which may lie outside the range here:
// noise and decay are off at 0, yet 0 can't be written for either.
constexpr Setting SETTINGS[] = {
    {"noise", &Instrument::noise, {0.5, 50}},
    {"attack", &Instrument::attack, DURATION},
    {"decay", &Instrument::decay, DURATION},
    {"release", &Instrument::release, DURATION},
    {"detune", &Instrument::detune, {0, 100}},
    {"glide", &Instrument::glide, {-48, 48}},
    {"glide-time", &Instrument::glideTime, DURATION},
    {"width", &Instrument::width, FRACTION},
    {"strum", &Instrument::strum, TIME},
};

[[noreturn]] void Refuse(std::string_view word, const std::string& reason) {
    throw std::runtime_error('"' + std::string(word) + "\" " + reason);
}

double ParseNumber(std::string_view word, Range range) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "1.5x" is refused. The range test is negated so that
    // "nan", which from_chars accepts, fails it too.
    if (error != std::errc() || end != word.data() + word.size() ||
        !(value >= range.least && value <= range.most)) {
        std::ostringstream reason;
        reason << "is not a number from " << range.least << " to " << range.most;
        Refuse(word, reason.str());
    }
    return value;
}

double ParsePitch(std::string_view word) {
    constexpr std::string_view SEMITONES = "C.D.EF.G.A.B";
    constexpr int A4_SEMITONE = 57;
    constexpr double A4_HERTZ = 440;
    const bool isSharp = word.size() == 3 && word[1] == '#';
    // The size is tested first, so an empty word is refused before its letters are looked at.
    if ((word.size() != 2 && !isSharp) || word[0] < 'A' || word[0] > 'G' || word.back() < '0' ||
        word.back() > '8') {
        Refuse(word, "is not a pitch such as D4 or F#5");
    }
    // A letter's place in SEMITONES is its distance from C, the dots standing for the sharps. F#5
    // gives 5 + 1 + 60 = 66, nine above A4, so about 740 Hz.
    const int semitone =
        static_cast<int>(SEMITONES.find(word[0])) + (isSharp ? 1 : 0) + 12 * (word.back() - '0');
    return A4_HERTZ * std::exp2((semitone - A4_SEMITONE) / 12.0);
}

std::vector<Partial> ParsePartials(const std::string& list) {
    std::vector<Partial> partials;
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        const auto colon = item.find(':');
        if (colon == std::string::npos) {
            Refuse(item, "is not a ratio:level pair");
        }
        partials.push_back(
            {ParseNumber(item.substr(0, colon), {0.1, 64}), ParseNumber(item.substr(colon + 1), FRACTION)});
    }
    return partials;
}

void ApplySetting(Instrument& instrument, const std::string& word) {
    const auto equals = word.find('=');
    if (equals == std::string::npos) {
        Refuse(word, "is not a setting=value pair");
    }
    const std::string name = word.substr(0, equals);
    const std::string value = word.substr(equals + 1);
    if (name == "partials") {
        instrument.partials = ParsePartials(value);
        return;
    }
    for (const Setting& setting : SETTINGS) {
        if (setting.name == name) {
            instrument.*setting.value = ParseNumber(value, setting.range);
            return;
        }
    }
    Refuse(name, "is not a setting of an instrument");
}

class Reader {
public:
    void ReadLine(const std::string& line) {
        // A fresh stream also drops the end-of-input state left by the line before. Without a
        // "//", find returns npos and substr keeps the whole line.
        _words = std::istringstream(line.substr(0, line.find("//")));
        std::string word;
        if (!(_words >> word)) {
            return;
        }
        ReadStatement(word);
        if (_words >> word) {
            Refuse(word, "is one word too many");
        }
    }

    // Moves the recipe out, so call it once, after the last line. Rests alone don't count as
    // notes.
    Recipe Finish() {
        if (_recipe.notes.empty()) {
            throw std::runtime_error("the recipe has no notes");
        }
        return std::move(_recipe);
    }

private:
    void ReadStatement(const std::string& keyword) {
        if (keyword == "tempo") {
            _beatSeconds = 60 / NextNumber({20, 400});
        } else if (keyword == "length") {
            _recipe.length = NextNumber({0.01, LONGEST_SECONDS}) * _beatSeconds;
        } else if (keyword == "loop") {
            _recipe.isLoop = true;
        } else if (keyword == "volume") {
            // Decibels of amplitude: -20 becomes 0.1.
            _recipe.gain = std::pow(10, NextNumber({-60, 20}) / 20);
        } else if (keyword == "reverb") {
            _recipe.reverbLevel = NextNumber(FRACTION);
            _recipe.reverbSeconds = NextNumber({0.1, 20});
        } else if (keyword == "instrument") {
            ReadInstrument();
        } else if (const auto found = _instruments.find(keyword); found != _instruments.end()) {
            // Keywords are matched first, so an instrument named like one can't be played.
            ReadNotes(found->second);
        } else {
            Refuse(keyword, "is neither a keyword nor an instrument declared above");
        }
    }

    void ReadInstrument() {
        // Naming an instrument again changes the existing one, keeping its other settings. Notes
        // already read hold their own copy and don't change.
        Instrument& instrument = _instruments[NextWord()];
        for (std::string word; _words >> word;) {
            ApplySetting(instrument, word);
        }
    }

    void ReadNotes(const Instrument& instrument) {
        double start = NextNumber(TIME) * _beatSeconds;
        const double held = NextNumber(DURATION) * _beatSeconds;
        const double level = NextNumber(FRACTION);
        std::string pitch = NextWord();
        do {
            // The length is 0 until its line is read, so notes above it are refused. Rests are
            // checked as well.
            if (start >= _recipe.length) {
                Refuse(pitch, "starts after the sound's length");
            }
            if (pitch != "-") {
                _recipe.notes.push_back({instrument, start, held, level, ParsePitch(pitch)});
            }
            // Strum counts in beats, unlike the instrument's other times: at tempo 120, a strum of
            // 0.5 starts each pitch 0.25 seconds after the last. A rest takes up its step too.
            start += instrument.strum * _beatSeconds;
        } while (_words >> pitch);
    }

    std::string NextWord() {
        std::string word;
        if (!(_words >> word)) {
            throw std::runtime_error("the line ends too early");
        }
        return word;
    }

    double NextNumber(Range range) { return ParseNumber(NextWord(), range); }

    Recipe _recipe;
    std::map<std::string, Instrument> _instruments;
    std::istringstream _words;
    // Until a tempo is read, a beat is one second.
    double _beatSeconds = 1;
};

}  // namespace

Recipe ReadRecipe(std::istream& text) {
    Reader reader;
    int number = 1;
    for (std::string line; std::getline(text, line); ++number) {
        try {
            reader.ReadLine(line);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
        }
    }
    return reader.Finish();
}

}  // namespace SoundBaker
