#pragma once

#include <array>
#include <vector>

namespace SoundBaker {

constexpr int SAMPLE_RATE = 44100;

/// The left and the right sample of one instant; full scale is 1.
using Frame = std::array<double, 2>;
using Sound = std::vector<Frame>;

}  // namespace SoundBaker
