#include "desktop/graphics/window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/statics.h"
#include "desktop/graphics/gl_device.h"
#include "desktop/graphics/sdl_picture_codec.h"
#include "desktop/graphics/surface.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/draw.h"

#ifdef __SANITIZE_ADDRESS__
/// The leak checker misreads the thread-local storage of a graphics driver, and may crash on it at exit.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace Desktop {

namespace {

/// Large blocks (rasters, textures, sounds, the driver's buffers) come and go with what is shown. Each is
/// taken straight from the system and goes back to it when freed: from the heap, whose threshold for that
/// otherwise rises with every such block freed, they left holes that stayed resident, and raised the peak
/// by 4 to 8 MB in some runs.
void GiveLargeBlocksBackWhenFreed() {
#ifdef __GLIBC__
    constexpr int LARGE_BLOCK = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
#endif
}

constexpr int SHAPE_WIDTH = 9;
constexpr int SHAPE_HEIGHT = 16;
constexpr int PREFERRED_HEIGHT = 960;
constexpr int MIN_WINDOW_SIDE = 90;
/// Leaves room for the title bar.
constexpr float DESKTOP_SHARE = 0.92f;

[[noreturn]] void Fail(const std::string& problem, const std::string& advice) {
    throw std::runtime_error(problem + " (" + SDL_GetError() + "): " + advice + ".");
}

void StartVideo(bool isOffscreen) {
    const bool wasDriverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    // The host turns signals into the normal quit itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (isOffscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    const char* advice = "start the game from a graphical desktop, or set DISPLAY";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("There is no display", advice);
    }
    // Left to itself, SDL falls back on a driver that shows nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!isOffscreen && !wasDriverChosen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("There is no display: ") + advice + ".");
    }
}

SDL_Point RoomOnDesktop() {
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || desktop.h < MIN_WINDOW_SIDE) {
        return {PREFERRED_HEIGHT, PREFERRED_HEIGHT};
    }
    return {static_cast<int>(desktop.w * DESKTOP_SHARE), static_cast<int>(desktop.h * DESKTOP_SHARE)};
}

/// What a graphics driver keeps in its globals looks like a leak once the driver is unloaded. Keeping it
/// loaded lets the leak checker run without suppressions, which could hide leaks of our own.
void KeepDriverLoadedForLeakChecker() {
#ifdef __SANITIZE_ADDRESS__
    std::vector<std::string> libraries;
    // Called from within the C library, which must not be unwound: a failure ends the walk.
    const auto collect = [](dl_phdr_info* library, std::size_t, void* names) noexcept {
        try {
            static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
            return 0;
        } catch (...) {
            return 1;
        }
    };
    dl_iterate_phdr(collect, &libraries);
    for (const std::string& library : libraries) {
        dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
#endif
}

}  // namespace

Window::Window(const WindowOptions& options) : _screenWidth(options.width), _screenHeight(options.height) {
    StartVideo(options.isOffscreen);
    try {
        Open(options);
    } catch (...) {
        Close();
        throw;
    }
}

Window::~Window() {
    if (Base::Slot<Engine::GraphicsDevice>::Find() == _device.get()) {
        Base::Slot<Engine::GraphicsDevice>::Install(nullptr);
    }
    Close();
}

void Window::Install() {
    Base::Slot<Engine::GraphicsDevice>::Install(_device);
    SdlPictureCodec::Install();
}

void Window::SetIcon(const Engine::Picture& icon) {
    SDL_SetWindowIcon(_window, ToSurface(icon).get());
}

Engine::Vector2 Window::ToScreen(float windowX, float windowY) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return FractionToScreen(windowX / width, windowY / height);
}

Engine::Vector2 Window::FractionToScreen(float fractionX, float fractionY) const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {(fractionX * width - _area.x) * _screenWidth / _area.width,
            ((1 - fractionY) * height - _area.y) * _screenHeight / _area.height};
}

void Window::Present() {
    if (FollowWindowSize()) {
        // That frame was drawn for the old size. Drawn again now, the new one shows no bar where the
        // screen has grown, and no picture where the bars are.
        Engine::Log::Guard(Engine::DrawFrame);
    }
    _device->FinishScreen(Engine::Screen::SurroundTop(), Engine::Screen::SurroundBottom());
    SDL_GL_SwapWindow(_window);
}

Engine::Picture Window::Capture() {
    return Engine::ReadBack(nullptr);
}

void Window::SaveScreenshot(const std::string& path) {
    Base::Files::WriteAtomically(path, SdlPictureCodec().EncodePng(Capture()));
}

Engine::PixelRect Window::Letterbox(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    const double scale = std::min(1.0 * windowWidth / screenWidth, 1.0 * windowHeight / screenHeight);
    const int width = std::max(static_cast<int>(screenWidth * scale + 0.5), 1);
    const int height = std::max(static_cast<int>(screenHeight * scale + 0.5), 1);
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

void Window::Open(const WindowOptions& options) {
    GiveLargeBlocksBackWhenFreed();
    const SDL_Point room =
        options.isOffscreen ? SDL_Point{PREFERRED_HEIGHT, PREFERRED_HEIGHT} : RoomOnDesktop();
    if (_screenWidth <= 0 || _screenHeight <= 0) {
        const int steps = std::min(room.y, PREFERRED_HEIGHT) / SHAPE_HEIGHT;
        _screenWidth = steps * SHAPE_WIDTH;
        _screenHeight = steps * SHAPE_HEIGHT;
    }
    Engine::PixelRect size{0, 0, _screenWidth, _screenHeight};
    if (!options.isOffscreen && (_screenWidth > room.x || _screenHeight > room.y)) {
        size = Letterbox(_screenWidth, _screenHeight, room.x, room.y);
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    _window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
    if (!_context) {
        Fail("There is no OpenGL ES 3", "install the packages libgles2, libegl1 and libgl1-mesa-dri");
    }
    SDL_SetWindowMinimumSize(_window, MIN_WINDOW_SIDE, MIN_WINDOW_SIDE);
    SDL_GL_SetSwapInterval(0);
    _device = std::make_shared<GlDevice>();
    FollowWindowSize();
}

void Window::Close() {
    KeepDriverLoadedForLeakChecker();
    _device.reset();
    if (_context) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::FollowWindowSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    if (width == _windowWidth && height == _windowHeight) {
        return false;
    }
    _windowWidth = width;
    _windowHeight = height;
    _area = Letterbox(_screenWidth, _screenHeight, width, height);
    _device->FollowWindow(_area, width, height);
    return true;
}

}  // namespace Desktop
