#pragma once

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

/// Makes a POSIX zone rule, such as "MSK-3", the local zone while it exists.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* rule) {
        if (const char* previous = std::getenv("TZ")) {
            _previous = previous;
        }
        setenv("TZ", rule, 1);
        tzset();
    }

    ~ScopedTimeZone() {
        _previous ? setenv("TZ", _previous->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _previous;
};

/// Every zone that the installed time-zone data names, such as "America/New_York".
inline std::vector<std::string> InstalledTimeZones() {
    std::ifstream table("/usr/share/zoneinfo/tzdata.zi");
    std::vector<std::string> zones;
    for (std::string line; std::getline(table, line);) {
        // A zone's own lines begin with "Z name"; links and rules with other letters.
        if (line.starts_with("Z ")) {
            zones.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return zones;
}
