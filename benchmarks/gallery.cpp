
#include "game/screens/gallery/gallery.h"
#include "engine/input/input.h"
#include "game_support/gallery_test.h"
#include "measuring.h"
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

BENCHMARK(BuildFullGallery)->Iterations(Rounds(20));
BENCHMARK(FlingFullGallery)->Iterations(Rounds(900));

}  // namespace

}  // namespace Benchmarks
