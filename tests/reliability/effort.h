#pragma once

#include <cstdint>
#include <cstdlib>

// These tests are short by default. scripts/soak makes them long through two environment variables.
namespace Testing {

inline int FromEnvironment(const char* name, int fallback) {
    const char* const text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

/// How many frames, kills or inputs to try.
inline int Rounds(int brief) {
    return FromEnvironment("MOSARO_ROUNDS", brief);
}

/// Whether scripts/soak runs them long.
inline bool IsLong() {
    return std::getenv("MOSARO_ROUNDS") != nullptr;
}

inline std::uint32_t Seed() {
    return FromEnvironment("MOSARO_SEED", 1);
}

}  // namespace Testing
