#include "desktop/graphics/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <iostream>
#include <tuple>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "support/engine_test.h"

namespace Desktop {
namespace {

TEST(Window, LetterboxKeepsTheShapeInTheMiddle) {
    EXPECT_EQ(Window::Letterbox(540, 960, 540, 960), (Engine::PixelRect{0, 0, 540, 960}));
    EXPECT_EQ(Window::Letterbox(540, 960, 2000, 1440), (Engine::PixelRect{595, 0, 810, 1440}));
    EXPECT_EQ(Window::Letterbox(540, 960, 270, 1000), (Engine::PixelRect{0, 260, 270, 480}));
    EXPECT_EQ(Window::Letterbox(540, 960, 0, 0).height, 1);
}

TEST(Window, MousePositionsAreTurnedToTheScreensBottomLeft) {
    const Window window({"Test", 200, 400, true});
    EXPECT_EQ(window.ToScreen(50, 100), (Engine::Vector2{50, 300}));
}

/// A white screen of 540 x 960 in a window that can be resized.
class WindowFrames : public Testing::EngineTest {
protected:
    WindowFrames() {
        _window.Install();
        Make<Engine::Camera>()->SetBackgroundColor(Engine::Color::White());
    }

    /// Draws and presents as the game's loop does.
    void RunFrame() {
        Engine::DrawFrame();
        _window.Present();
    }

    /// What the window shows, row by row from the bottom; an offscreen window keeps it after the swap.
    std::vector<Engine::Color32> Shown(int width, int height) const {
        std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width) * height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    Window _window{{"Test", 540, 960, true}};
};

TEST_F(WindowFrames, TheFrameAfterAResizeFillsTheNewPlaceAndOnlyThat) {
    RunFrame();
    constexpr int WIDTH = 270, HEIGHT = 960;
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), WIDTH, HEIGHT);
    RunFrame();

    const Engine::PixelRect place = Window::Letterbox(540, 960, WIDTH, HEIGHT);
    const std::vector<Engine::Color32> shown = Shown(WIDTH, HEIGHT);
    int wrong = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        const bool isInside = y >= place.y && y < place.y + place.height;
        for (int x = 0; x < WIDTH; ++x) {
            wrong += shown[y * WIDTH + x].r != (isInside ? 255 : 0);
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << WIDTH * HEIGHT << " pixels, white in " << place.y << " to "
                        << place.y + place.height << " and black around";

    Engine::DrawFrame();
    const Engine::Picture screenshot = _window.Capture();
    EXPECT_EQ(screenshot.width, 540);
    EXPECT_THAT(screenshot.pixels, ::testing::Each(::testing::Field(&Engine::Color32::b, 255)))
        << "A screenshot holds the screen alone, without its bars.";
}

TEST_F(WindowFrames, TheBarsWearTheColourThatTheGameGivesThemAndFollowIt) {
    RunFrame();
    // An offscreen window's drawing keeps its first size, so this one is smaller and wider.
    constexpr int WIDTH = 540, HEIGHT = 600;
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), WIDTH, HEIGHT);
    const Engine::PixelRect place = Window::Letterbox(540, 960, WIDTH, HEIGHT);
    const Engine::Color32 colours[] = {{0xF6, 0xF1, 0xEA, 255}, {0x1B, 0x20, 0x33, 255}};
    for (const Engine::Color32 colour : colours) {
        Engine::Screen::SetSurroundColor(colour.ToColor());
        RunFrame();
        const std::vector<Engine::Color32> shown = Shown(WIDTH, HEIGHT);
        int wrong = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const bool isInside = x >= place.x && x < place.x + place.width;
                const Engine::Color32 pixel = shown[y * WIDTH + x];
                wrong += isInside
                             ? pixel != Engine::Color32::White()
                             : std::tie(pixel.r, pixel.g, pixel.b) != std::tie(colour.r, colour.g, colour.b);
            }
        }
        EXPECT_EQ(wrong, 0) << "of " << WIDTH * HEIGHT << " pixels, white in " << place.x << " to "
                            << place.x + place.width << " and bars of #" << std::hex << int{colour.r}
                            << int{colour.g} << int{colour.b} << " around";
    }
}

TEST(WindowDeathTest, WithoutADisplayItSaysWhatToDo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto openWithoutDisplay = [] {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) {
            unsetenv(name);
        }
        try {
            const Window window({"Test"});
        } catch (const std::runtime_error& error) {
            std::cerr << error.what();
        }
        std::_Exit(1);
    };
    EXPECT_EXIT(openWithoutDisplay(), ::testing::ExitedWithCode(1), "no display.*set DISPLAY");
}

}  // namespace
}  // namespace Desktop
