#include "engine/math/random.h"

#include <random>

#include "base/statics.h"

namespace Engine::Random {

namespace {

// The standard fixes this generator's output, but not that of the distributions, so those are not used.
Base::Static<std::mt19937> generator;

}  // namespace

void Seed(std::uint32_t seed) {
    generator->seed(seed);
}

float Value() {
    return static_cast<float>(static_cast<double>((*generator)()) / std::mt19937::max());
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}

int Range(int min, int max) {
    const double share = static_cast<double>((*generator)()) / (std::mt19937::max() + 1.0);
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<double>(max) - min) * share));
}

}  // namespace Engine::Random
