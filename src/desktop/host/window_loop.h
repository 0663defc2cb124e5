#pragma once

namespace Engine {
class Runtime;
}

namespace Desktop {

class Window;

/// Plays the started game in the window, with sound, at the engine's target frame rate, until the window is
/// closed, a signal asks to stop or the game quits. The game is paused while the window is minimised.
void RunWindowLoop(Window& window, Engine::Runtime& runtime);

}  // namespace Desktop
