/*
 * Gives tests an engine that draws into a window of their own, and reads the result back as
 * pictures, pixels or files. Each way of capturing draws a fresh frame first, so a test sees the
 * scene as it stands at the call. The window is replaced whenever the engine restarts.
 */
#include "support/screen_test.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstdlib>

#include "desktop/graphics/window.h"
#include "engine/render/draw.h"

namespace Testing {

namespace {

std::string ToText(Engine::Color32 color) {
    // As ints the channels print as numbers, not as characters.
    return ::testing::PrintToString(std::vector<int>{color.r, color.g, color.b, color.a});
}

}  // namespace

ScreenTest::ScreenTest() {
    OpenWindow();
}

ScreenTest::~ScreenTest() {
    // The body runs before the members are destroyed, so the engine stops while its window still
    // exists.
    StopEngine();
}

Engine::Ref<Engine::Camera> ScreenTest::MakeCamera(const Engine::Color& background) {
    const auto camera = Make<Engine::Camera>("Camera");
    camera->SetBackgroundColor(background);
    return camera;
}

void ScreenTest::ShowFrame() {
    Engine::DrawFrame();
    _window->Present();
    glFinish();
}

Engine::Picture ScreenTest::Capture() {
    Engine::DrawFrame();
    return _window->Capture();
}

Engine::Color32 ScreenTest::Pixel(int x, int y) {
    return Capture().At(x, y);
}

Engine::Color32 ScreenTest::PixelAtWorld(float x, float y) {
    const Engine::Vector3 point = Engine::Camera::Main()->WorldToScreen({x, y, 0});
    // Rounds down before the cast, which alone would cut towards zero: -0.4 becomes -1, outside
    // the picture, and not pixel 0.
    return Pixel(static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)));
}

void ScreenTest::SaveScreenshot(const std::string& path) {
    Engine::DrawFrame();
    _window->SaveScreenshot(path);
}

void ScreenTest::RestartEngine() {
    EngineTest::RestartEngine();
    OpenWindow();
}

void ScreenTest::OpenWindow() {
    // The old window goes before the new one is made, so that two never exist at once.
    _window.reset();
    _window = std::make_unique<Desktop::Window>(
        Desktop::WindowOptions{"Test", options.screenWidth, options.screenHeight, true});
    _window->Install();
}

::testing::AssertionResult IsNear(Engine::Color32 actual, Engine::Color32 expected, int tolerance) {
    // The differences are signed: 3 against 5 gives -2, which a tolerance of 2 still accepts.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ToText(actual) << " is not near " << ToText(expected);
}

}  // namespace Testing
