#pragma once

#include <cstdint>

namespace Desktop {

/// Plays the engine's sound on the default audio device; without one, the game is silent. Make it after the
/// engine has started, and destroy it before the engine stops.
class Speaker {
public:
    Speaker();
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    void SetPaused(bool isPaused);

private:
    std::uint32_t _device = 0;
};

}  // namespace Desktop
