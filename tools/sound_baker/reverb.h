#pragma once

#include "sound_baker/sound.h"

namespace SoundBaker {

/// Puts the sound in a room whose echo falls by 60 dB in `seconds`. The sound grows by the echo's tail.
void AddReverb(Sound& sound, double level, double seconds);

}  // namespace SoundBaker
