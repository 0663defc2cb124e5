#include "desktop/graphics/window.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <iostream>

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
