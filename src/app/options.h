#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace App {

enum class Program { Game, Driver };

struct Options {
    /// Throws one line that says what is wrong.
    static Options Parse(Program program, const std::vector<std::string>& arguments);
    static std::string Usage(Program program);

    /// Empty for the player's usual folder.
    std::string dataFolder;
    /// Empty keeps the stored choice.
    std::string language;
    /// 0 x 0 fits the desktop.
    int width = 0;
    int height = 0;
    std::optional<std::uint32_t> seed;
    std::optional<Base::DateTime> date;
    bool wantsHelp = false;
    bool wantsVersion = false;
};

}  // namespace App
