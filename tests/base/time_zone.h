#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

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
