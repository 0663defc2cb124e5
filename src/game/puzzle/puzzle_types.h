#pragma once

namespace Kelvary {

/// The picture, the sphere, the gameplay screen and their effects.
void RegisterPuzzleTypes();

}  // namespace Kelvary
