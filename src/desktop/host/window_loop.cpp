/*
 * Alternates one frame with all the events SDL has queued meanwhile, on the calling thread, so
 * input fed after one frame is there for the next step. A frame steps the runtime, draws, presents
 * and then sleeps until the next one is due. Events become calls to the engine's input, where
 * mouse and touch alike are numbered fingers, or they change the loop's state. Minimising pauses
 * the runtime, and the loop reads that pause back to choose a nap over a frame.
 */
#include "desktop/host/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "desktop/audio/speaker.h"
#include "desktop/graphics/window.h"
#include "desktop/host/process.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/draw.h"

namespace Desktop {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// Touch ids are masked to zero or more in `FeedFinger`, so a negative number can never be one of
// them.
constexpr int MOUSE_FINGER = -1;
// Keeps the paused loop from spinning, at the price that a restored window or a stop may be
// noticed this much later.
constexpr auto MINIMISED_NAP = std::chrono::milliseconds(100);

class Shell final : public Engine::IShell {
public:
    void OpenUrl(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0) {
            Engine::Log::Warning("Cannot open " + url + ": " + SDL_GetError());
        }
    }

    void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
};

/// What the frames of the window take is real: work that spends a budget of time can measure it.
class Stopwatch final : public Engine::Time::IStopwatch {
public:
    // The clock's starting point is arbitrary, so only the difference of two readings means
    // anything. The alias is qualified because its plain name is this method inside the class.
    double Seconds() override { return Desktop::Seconds(Clock::now().time_since_epoch()).count(); }
};

void FeedKey(const SDL_KeyboardEvent& event) {
    using Engine::Key;
    // A held key repeats its event; as the unknown key it matches no branch below, so each press
    // counts once.
    const SDL_Keycode code = event.repeat ? SDLK_UNKNOWN : event.keysym.sym;
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
        Engine::Input::PressKey(Key::Escape);
    } else if (code == SDLK_SPACE || code == SDLK_RETURN) {
        Engine::Input::PressKey(code == SDLK_SPACE ? Key::Space : Key::Return);
    } else if (code >= SDLK_a && code <= SDLK_z) {
        // Needs the letters of `Key` to be consecutive from A, as SDL's are: for "d", 100 - 97
        // gives `Key::A` + 3.
        Engine::Input::PressKey(static_cast<Key>(static_cast<int>(Key::A) + code - SDLK_a));
    }
}

void FeedMouseButton(const SDL_MouseButtonEvent& event, const Window& window) {
    const bool isDown = event.state == SDL_PRESSED;
    if (event.button == SDL_BUTTON_LEFT && isDown) {
        Engine::Input::FingerDown(MOUSE_FINGER, window.ToScreen(event.x, event.y));
    } else if (event.button == SDL_BUTTON_LEFT) {
        Engine::Input::FingerUp(MOUSE_FINGER);
    } else if (event.button == SDL_BUTTON_RIGHT && isDown) {
        Engine::Input::PressRightButton();
    }
}

void FeedFinger(const SDL_TouchFingerEvent& event, const Window& window) {
    // SDL's id has 64 bits; the mask keeps the low 31, which fit an `int` and are never negative.
    const auto finger = static_cast<int>(event.fingerId & SDL_MAX_SINT32);
    if (event.type == SDL_FINGERDOWN) {
        Engine::Input::FingerDown(finger, window.FractionToScreen(event.x, event.y));
    } else if (event.type == SDL_FINGERMOTION) {
        Engine::Input::FingerMove(finger, window.FractionToScreen(event.x, event.y));
    } else {
        Engine::Input::FingerUp(finger);
    }
}

class Loop {
public:
    Loop(Window& window, Engine::Runtime& runtime) : _window(window), _runtime(runtime) {}

    void Run();

private:
    void RunFrame();
    void Handle(const SDL_Event& event);
    void SetMinimised(bool isMinimised);

    Window& _window;
    Engine::Runtime& _runtime;
    Speaker _speaker;
    Clock::time_point _lastFrame = Clock::now();
    // Initialised from `_lastFrame`, which must therefore stay declared before it.
    Clock::time_point _nextFrame = _lastFrame;
    bool _isClosed = false;
};

void Loop::Run() {
    // A frame comes first: the game must have set itself up before it can be paused.
    while (!_isClosed && !_runtime.IsQuitRequested() && !WasAskedToStop()) {
        _runtime.IsPaused() ? std::this_thread::sleep_for(MINIMISED_NAP) : RunFrame();
        for (SDL_Event event; SDL_PollEvent(&event);) {
            Handle(event);
        }
    }
}

void Loop::RunFrame() {
    const Clock::time_point now = Clock::now();
    _runtime.Step(Seconds(now - std::exchange(_lastFrame, now)).count());
    Engine::Log::Guard(Engine::DrawFrame);
    _window.Present();

    // A late frame is not made up for: the inertia of the sphere counts frames.
    const Seconds period(1.0 / std::max(Engine::Application::TargetFrameRate(), 1));
    // With a period of 20 ms and a frame due at 100, work that ends at 110 sleeps until 120. If it
    // ends at 130, the next frame starts at once and later ones are timed from 130.
    _nextFrame = std::max(_nextFrame + std::chrono::duration_cast<Clock::duration>(period), Clock::now());
    std::this_thread::sleep_until(_nextFrame);
}

void Loop::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _isClosed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                SetMinimised(true);
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN) {
                SetMinimised(false);
            }
            break;
        case SDL_KEYDOWN:
            FeedKey(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            FeedMouseButton(event.button, _window);
            break;
        case SDL_MOUSEMOTION:
            // Sent whether or not a button is held, so moves also come for a finger that is not
            // down.
            Engine::Input::FingerMove(MOUSE_FINGER, _window.ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FeedFinger(event.tfinger, _window);
            break;
    }
}

// May be told false without a true before it, as showing or maximising a window also leads here.
void Loop::SetMinimised(bool isMinimised) {
    if (isMinimised) {
        // The release of a finger or button may never reach a minimised window, which would leave
        // it held down after the return.
        Engine::Input::CancelFingers();
    }
    _runtime.SetPaused(isMinimised);
    _speaker.SetPaused(isMinimised);
}

}  // namespace

void RunWindowLoop(Window& window, Engine::Runtime& runtime) {
    // A real finger must not come a second time as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Both are installed before the first frame, which may already use them. They hold no
    // reference to the window or the runtime, so they may outlive this call.
    Base::Slot<Engine::IShell>::Install(std::make_shared<Shell>());
    Base::Slot<Engine::Time::IStopwatch>::Install(std::make_shared<Stopwatch>());
    Loop(window, runtime).Run();
}

}  // namespace Desktop
