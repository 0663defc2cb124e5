#pragma once

#include <cstdint>

/// The shared generator, for the main thread. One seed gives the same numbers on every machine.
namespace Engine::Random {

void Seed(std::uint32_t seed);

/// From 0 to 1, both included.
float Value();
/// Both ends included.
float Range(float min, float max);
/// `max` excluded; `min` when the two are equal.
int Range(int min, int max);

}  // namespace Engine::Random
