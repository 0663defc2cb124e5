#pragma once

#include <span>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Benchmarks {

/// The yardstick for a frame: coloured triangles drawn straight into the window, with no engine, no
/// blending and no multisampling. It uses the current context, and can take turns with the engine's device.
class BareGl {
public:
    struct Vertex {
        /// From -1 to 1 across the window.
        Engine::Vector2 position;
        Engine::Color32 color;
    };

    BareGl();

    /// Clears, uploads, draws, and waits for the pixels.
    void DrawFrame(std::span<const Vertex> triangles) const;

private:
    unsigned _program = 0;
    unsigned _layout = 0;
    unsigned _buffer = 0;
};

}  // namespace Benchmarks
