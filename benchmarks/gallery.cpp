
#include "game/screens/gallery/gallery.h"
#include "engine/input/input.h"
#include "game_support/gallery_test.h"
#include "measuring.h"
#include "presentation/host.h"
#include "presentation/scenes/scene_manager.h"

namespace Benchmarks {

namespace {

/// The gallery with every artwork complete.
class FullGallery : public Bench<Testing::GalleryTest> {
public:
    FullGallery() {
        StoreProgress(static_cast<int>(PlainArtworks().size()), 2);
        StoreBundlesComplete();
        OpenGallery();
        ShowFrame();
    }

    void Close() {
        Quorin::SceneManager::Instance()->DropScene(*Engine::FindComponent<Kelvary::Gallery>());
        Step(2);
    }

    /// Loads the scene, and builds and lays out the page.
    void Open() {
        Quorin::SceneManager::Instance()->LoadScene(Quorin::SelfAnimatibleInTransition("Gallery"));
        StepUntil([this] { return static_cast<bool>(Find("Content/Header")); });
        Step(3);
    }

    /// One frame of flicks that run down the whole page and up again.
    void FlingAndDraw(int frame) {
        constexpr int FRAMES_PER_FLICK = 30;
        constexpr int FLICKS_PER_DIRECTION = 5;
        constexpr int MOVES = 6;
        const int move = frame % FRAMES_PER_FLICK;
        const float direction = frame / FRAMES_PER_FLICK / FLICKS_PER_DIRECTION % 2 == 0 ? 1.0f : -1.0f;
        const Engine::Vector2 finger{270, 450 + direction * 50 * static_cast<float>(move)};
        if (move == 0) {
            Engine::Input::FingerDown(0, finger);
        } else if (move <= MOVES) {
            Engine::Input::FingerMove(0, finger);
        } else if (move == MOVES + 1) {
            Engine::Input::FingerUp(0);
        }
        Step();
        ShowFrame();
    }
};

void BuildFullGallery(benchmark::State& state) {
    FullGallery gallery;
    Timings builds;
    for (auto _ : state) {
        gallery.Close();
        builds.Measure([&] { gallery.Open(); });
    }
    builds.Report(state);
}

void FlingFullGallery(benchmark::State& state) {
    FullGallery gallery;
    Timings frames;
    int frame = 0;
    for (auto _ : state) {
        frames.Measure([&] { gallery.FlingAndDraw(frame++); });
    }
    frames.Report(state);
}

/// The game on a screen of its own size, from its launch and drawn as a player sees it.
class Drawn : public Bench<Testing::GalleryTest> {
public:
    Drawn(int width, int height) {
        options.screenWidth = width;
        options.screenHeight = height;
        StoreProgress(6, 1);
        Launch();
        Step();
        ShowFrame();
        // The loader leaves five seconds after the login, and then fades; a frame in six keeps this short.
        constexpr int MOST_STEPS = 60 * 60, FADING_STEPS = 60;
        int step = 0;
        for (; !Presentation::Host().IsButtonGateOpen() && step < MOST_STEPS; ++step) {
            StepAndShowSome(step);
        }
        for (const int end = step + FADING_STEPS; step < end; ++step) {
            StepAndShowSome(step);
        }
    }

    void StepAndShowSome(int step) {
        Step();
        if (step % 6 == 0) {
            ShowFrame();
        }
    }

    void ShowNextFrame() {
        Step();
        ShowFrame();
    }
};

/// The most that the process holds while the gallery is left alone, after the loader and its splash have
/// gone for a while, and the most it held at any moment since its launch.
void IdleGalleryMemoryAt(benchmark::State& state, int width, int height) {
    Drawn game(width, height);
    constexpr int SETTLING_FRAMES = 180;
    for (int frame = 0; frame < SETTLING_FRAMES; ++frame) {
        game.ShowNextFrame();
    }
    double most = 0;
    for (auto _ : state) {
        game.ShowNextFrame();
        most = std::max(most, ResidentMegabytes());
    }
    state.counters["most_mb"] = most;
    state.counters["peak_mb"] = PeakMegabytes();
}

BENCHMARK(BuildFullGallery)->Iterations(Rounds(20));
BENCHMARK(FlingFullGallery)->Iterations(Rounds(900));
BENCHMARK_CAPTURE(IdleGalleryMemoryAt, 2560x1080, 2560, 1080)->Iterations(Rounds(60));

}  // namespace

}  // namespace Benchmarks
