#pragma once

#include <string>

#include "sound_baker/sound.h"

namespace SoundBaker {

/// The bytes of a 16-bit stereo WAV file.
std::string EncodeWav(const Sound& sound);

}  // namespace SoundBaker
