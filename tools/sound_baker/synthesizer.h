#pragma once

#include "sound_baker/recipe.h"
#include "sound_baker/sound.h"

namespace SoundBaker {

/// Plays a recipe, the same on every run. Throws std::runtime_error when the result would clip, or when
/// a sound that is no loop is still audible where it ends.
Sound Synthesize(const Recipe& recipe);

}  // namespace SoundBaker
