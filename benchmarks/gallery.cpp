#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/input/input.h"
#include "engine/render/draw.h"
#include "engine/render/picture.h"
#include "game/screens/gallery/gallery.h"
#include "game_support/gallery_test.h"
#include "presentation/scenes/scene_manager.h"

namespace {

/// The gallery with every artwork complete.
class FullGallery : public Testing::GalleryTest {
public:
    FullGallery() {
        StoreProgress(static_cast<int>(PlainArtworks().size()), 2);
        StoreBundlesComplete();
        OpenGallery();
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

    /// One frame of flicks that run down the whole page and up again. Reading the screen makes the device
    /// finish its work inside the measurement.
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
        benchmark::DoNotOptimize(Capture());
    }

private:
    void TestBody() override {}
};

void BuildFullGallery(benchmark::State& state) {
    FullGallery gallery;
    for (auto _ : state) {
        state.PauseTiming();
        gallery.Close();
        state.ResumeTiming();
        gallery.Open();
    }
}

void FlingFullGallery(benchmark::State& state) {
    FullGallery gallery;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gallery.FlingAndDraw(static_cast<int>(milliseconds.size()));
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(milliseconds);
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["draw_calls"] = Engine::LastDrawStatistics().drawCalls;
}

BENCHMARK(BuildFullGallery)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FlingFullGallery)->Iterations(900)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
