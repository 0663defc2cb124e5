#include "desktop/graphics/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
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

// The bars wear the colours that the game gives them: a gradient's ends above and below, and between them
// beside the screen, so that they continue a picture with that gradient without a step, in the colours of
// either theme and of a fade.
TEST_F(WindowFrames, TheBarsWearTheColoursThatTheGameGivesThemAndContinueItsGradient) {
    using Engine::Color32;
    const struct {
        Color32 top, bottom;
    } gradients[] = {{{0xFB, 0xF7, 0xF1, 255}, {0xED, 0xE6, 0xE2, 255}},
                     {{0x25, 0x2C, 0x48, 255}, {0x14, 0x18, 0x27, 255}},
                     {{0x90, 0x92, 0x9D, 255}, {0x81, 0x7F, 0x85, 255}}};
    const auto picture = Make<Engine::MeshRenderer>();
    picture->SetSharedMaterial(Engine::Resources::Load<Engine::Material>("Materials/VertexColor"));
    const auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetQuad({-540, -960}, {540, 960});
    picture->Owner().AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    RunFrame();

    const auto step = [](Color32 a, Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    // An offscreen window's drawing keeps its first size, so these are smaller: one wider than the screen,
    // with bars beside it, and one narrower, with bars below and above.
    for (const auto& [width, height] : {std::pair{540, 600}, std::pair{300, 960}}) {
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), width, height);
        const Engine::PixelRect place = Window::Letterbox(540, 960, width, height);
        const int right = place.x + place.width - 1, top = place.y + place.height - 1;
        for (const auto& [topColour, bottomColour] : gradients) {
            mesh->SetColors32({bottomColour, bottomColour, topColour, topColour});
            Engine::Screen::SetSurroundColors(topColour.ToColor(), bottomColour.ToColor());
            RunFrame();
            const std::vector<Color32> shown = Shown(width, height);
            const auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * width + x]; };
            // Each bar pixel against the picture's edge next to it, on its row or in its column.
            int mostStep = 0, steps = 0;
            const auto compare = [&](Color32 bar, Color32 edge) {
                mostStep = std::max(mostStep, step(bar, edge));
                steps += step(bar, edge) > 2;
            };
            for (int y = 0; y < height; ++y) {
                const int edgeRow = std::clamp(y, place.y, top);
                for (int x = 0; x < place.x; ++x) {
                    compare(at(x, y), at(place.x, edgeRow));
                }
                for (int x = right + 1; x < width; ++x) {
                    compare(at(x, y), at(right, edgeRow));
                }
            }
            for (int x = place.x; x <= right; ++x) {
                for (int y = 0; y < place.y; ++y) {
                    compare(at(x, y), at(x, place.y));
                }
                for (int y = top + 1; y < height; ++y) {
                    compare(at(x, y), at(x, top));
                }
            }
            EXPECT_EQ(steps, 0) << width << "x" << height << " with a gradient from #" << std::hex
                                << int{topColour.r} << int{topColour.g} << int{topColour.b}
                                << " at the top: the largest step is " << std::dec << mostStep;
            EXPECT_GT(step(at(place.x, place.y), at(place.x, top)), 8) << "The picture itself is graded.";
        }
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
