#pragma once

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "support/engine_test.h"

namespace Desktop {
class Window;
}

namespace Testing {

/// A running engine that really draws, into an offscreen window of 540 x 960.
class ScreenTest : public EngineTest {
protected:
    ScreenTest();
    ~ScreenTest() override;

    /// A camera at the origin that sees 1080 x 1920 units, so two units to a pixel.
    Engine::Ref<Engine::Camera> MakeCamera(const Engine::Color& background = {0, 0, 0, 1});

    /// Draws and presents as the game's window does, and waits until the device has finished.
    void ShowFrame();
    /// Draws the scene as it is now.
    Engine::Picture Capture();
    /// Draws, and reads one pixel counted from the bottom left. For many, use `Capture`.
    Engine::Color32 Pixel(int x, int y);
    /// The same for the pixel where the main camera shows a point of the world.
    Engine::Color32 PixelAtWorld(float x, float y);
    /// Draws, and writes a PNG file.
    void SaveScreenshot(const std::string& path);

    /// Like `EngineTest`'s, with a new window of the size in `options`.
    void RestartEngine();

private:
    void OpenWindow();

    std::unique_ptr<Desktop::Window> _window;
};

/// For `EXPECT_TRUE`: whether each channel is within the tolerance.
::testing::AssertionResult IsNear(Engine::Color32 actual, Engine::Color32 expected, int tolerance = 2);

}  // namespace Testing
