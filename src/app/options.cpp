/*
 * Parses the command line and writes the help text, both from the one table OPTIONS, so that a new
 * option needs a row there and a field to store its value. Parse goes through the arguments from
 * left to right and throws at the first bad one; when an option is repeated, the last value stays.
 * Options meant for the driver are unknown to the game and absent from its help.
 */
#include "app/options.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"

namespace App {

namespace {

constexpr int SHORTEST_SIDE = 120;
constexpr int LONGEST_SIDE = 8192;

// A side that is missing or no number becomes 0 and fails the lower limit: "540" gives 540 x 0 and
// is refused. The fields are written even then, but Parse throws and discards them.
bool ReadSize(const std::string& text, Options& options) {
    const std::size_t cross = text.find('x');
    options.width = Base::TryParse<int>(text.substr(0, cross)).value_or(0);
    options.height = cross != text.npos ? Base::TryParse<int>(text.substr(cross + 1)).value_or(0) : 0;
    const auto [shorter, longer] = std::minmax(options.width, options.height);
    return shorter >= SHORTEST_SIDE && longer <= LONGEST_SIDE;
}

// One row of the table. The views point at string literals, so nothing has to own the text.
struct Option {
    std::string_view name;
    /// Empty for a switch.
    std::string_view valueName;
    std::string_view meaning;
    bool isForDriverOnly;
    /// False for a bad value.
    bool (*read)(const std::string& value, Options& options);
};

// Each reader stores the value first and then judges it. An empty data folder is refused because
// an empty field stands for the default one.
constexpr Option OPTIONS[] = {
    {"--data-dir", "DIR", "where progress is kept; by default $XDG_DATA_HOME/mosaro", false,
     [](const std::string& value, Options& options) { return !(options.dataFolder = value).empty(); }},
    {"--language", "cn|en", "stores Chinese or English as your choice", false,
     [](const std::string& value, Options& options) {
         // The left side has stored the value by the time the right side is evaluated.
         return (options.language = value) == "cn" || value == "en";
     }},
    {"--size", "WxH", "the screen in pixels, such as 540x960; each side from 120 to 8192", false, ReadSize},
    {"--seed", "N", "the seed of all random numbers; by default 1", true,
     [](const std::string& value, Options& options) {
         return (options.seed = Base::TryParse<std::uint32_t>(value)).has_value();
     }},
    {"--date", "DATE", "the local time at the start, such as 2026-01-31T12:00:00", true,
     [](const std::string& value, Options& options) {
         return (options.date = Base::DateTime::TryParse(value)).has_value();
     }},
    {"--help", "", "shows this", false,
     [](const std::string&, Options& options) { return options.wantsHelp = true; }},
    {"--version", "", "shows the version", false,
     [](const std::string&, Options& options) { return options.wantsVersion = true; }},
};

bool IsFor(Program program, const Option& option) {
    return program == Program::Driver || !option.isForDriverOnly;
}

}  // namespace

Options Options::Parse(Program program, const std::vector<std::string>& arguments) {
    Options options;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        // Names must match in full, so "--size=540x960" is unknown; the value is a separate
        // argument.
        const Option* const option = std::ranges::find(OPTIONS, *argument, &Option::name);
        if (option == std::end(OPTIONS) || !IsFor(program, *option)) {
            throw std::runtime_error("There is no option " + *argument + ". Try --help.");
        }
        // Steps on to the value only for an option that takes one. A switch stays on its own name,
        // which its reader ignores. At the end of the list the next condition stops before the
        // iterator is read. The value may look like an option: "--data-dir --help" names a folder.
        const bool isValueMissing = !option->valueName.empty() && ++argument == arguments.end();
        if (isValueMissing || !option->read(*argument, options)) {
            throw std::runtime_error(std::string(option->name) + " takes " + std::string(option->valueName) +
                                     ": " + std::string(option->meaning) + ".");
        }
    }
    return options;
}

std::string Options::Usage(Program program) {
    constexpr std::size_t MEANING_COLUMN = 22;
    std::string usage = program == Program::Game
                            ? "Usage: mosaro [OPTION]...\nDrag to turn the pieces until they line up into a "
                              "picture. Escape goes back.\n\n"
                            : "Usage: mosaro-drive [OPTION]... < COMMANDS\nPlays Mosaro without a window, "
                              "answering each command with a line of JSON:\n"
                              "step N, down X Y, move X Y, up, back, pause, resume, network on|off, shot "
                              "FILE, tree, quit\n\n";
    for (const Option& option : OPTIONS) {
        if (IsFor(program, option)) {
            std::string line = "  " + std::string(option.name) + " " + std::string(option.valueName);
            // Pads to the column of the meanings: "  --data-dir DIR" has 16 characters and gets 6
            // blanks. A longer left part than 22 would be cut off.
            line.resize(MEANING_COLUMN, ' ');
            usage += line + std::string(option.meaning) + "\n";
        }
    }
    return usage;
}

}  // namespace App
