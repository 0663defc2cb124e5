#pragma once

#include "engine/math/vector.h"

namespace Engine {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// How much of the spare room goes to the left (x) and above (y).
constexpr Vector2 LeadingShare(Alignment alignment) {
    const int place = static_cast<int>(alignment);
    return Vector2{static_cast<float>(place % 3), static_cast<float>(place / 3)} / 2;
}

}  // namespace Engine
