#pragma once

#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/render/graphics_device.h"
#include "engine/render/picture.h"

struct SDL_Window;

namespace Desktop {

class GlDevice;

struct WindowOptions {
    std::string title;
    /// The game's screen in pixels, fixed for the run. 0 x 0 picks a 9 : 16 screen that fits the desktop.
    int width = 0;
    int height = 0;
    /// Draws without a display, for tests and the driver.
    bool isOffscreen = false;
};

/// The game's window and its drawing context; one at a time. The screen keeps its size and shape: in a
/// resized window it gets bars in the colours of `Engine::Screen::SurroundTop` and `SurroundBottom`, and is
/// drawn with as many pixels as it covers there.
class Window {
public:
    /// Throws one line for the player when there is no display or no OpenGL ES 3.
    explicit Window(const WindowOptions& options);
    ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands the graphics device and the picture codec to the engine, for this run.
    void Install();

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }

    void SetIcon(const Engine::Picture& icon);

    /// From a mouse position (from the window's top left) to screen pixels (from the screen's bottom left).
    /// A point on a bar lies outside the screen.
    Engine::Vector2 ToScreen(float windowX, float windowY) const;

    /// The same for a finger's position, which is from 0 to 1 across the window.
    Engine::Vector2 FractionToScreen(float fractionX, float fractionY) const;

    /// Shows what the engine has drawn since the last call, without waiting for the display. When the
    /// window's size has changed meanwhile, the frame is drawn again at the new size first.
    void Present();

    /// What the engine has drawn since the last `Present`: opaque, and of the screen's size.
    Engine::Picture Capture();

    /// Writes `Capture` as a PNG file; throws when it cannot.
    void SaveScreenshot(const std::string& path);

    /// The largest area of the screen's shape in the middle of a window.
    static Engine::PixelRect Letterbox(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

private:
    void Open(const WindowOptions& options);
    void Close();
    /// Says whether the size has changed.
    bool FollowWindowSize();

    int _screenWidth = 0;
    int _screenHeight = 0;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::shared_ptr<GlDevice> _device;
    int _windowWidth = 0;
    int _windowHeight = 0;
    Engine::PixelRect _area;
};

}  // namespace Desktop
