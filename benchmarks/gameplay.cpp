#include "game/puzzle/gameplay.h"

#include <unistd.h>

#include <cmath>
#include <fstream>

#include "bare_gl.h"
#include "engine/core/prefs.h"
#include "engine/input/input.h"
#include "engine/render/draw.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/content/artwork_data.h"
#include "game/puzzle/polygon.h"
#include "game/screens/story/subscription_manager.h"
#include "game_support/game_test.h"
#include "measuring.h"
#include "support/allocations.h"

namespace Benchmarks {

namespace {

using Engine::Vector3;

/// A square artwork of that many pieces, two to a cell.
std::shared_ptr<Engine::Mesh> Mosaic(int count) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(count / 2.0)));
    std::vector<Vector3> vertices, normals;
    std::vector<int> indices;
    for (int piece = 0; piece < count; ++piece) {
        const Vector3 cell{piece / 2 % columns - columns / 2.0f, piece / 2 / columns - columns / 2.0f, 0};
        for (const Vector3& corner :
             {Vector3::Up(), Vector3::Right(), piece % 2 ? Vector3{1, 1, 0} : Vector3()}) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(cell + corner);
            normals.push_back({piece + 1.0f, 0, 0});
        }
    }
    const auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("Mosaic");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTriangles(indices);
    mesh->SetColors(std::vector(vertices.size(), Engine::Color{0.9f, 0.4f, 0.3f, 1}));
    return mesh;
}

class Attempt : public Bench<Testing::GameTest> {
public:
    using GameTest::ShowFrame;

    explicit Attempt(int pieces, int screenWidth = 540, int screenHeight = 960)
        : _scale(screenHeight / 960.0f) {
        if (screenWidth != options.screenWidth || screenHeight != options.screenHeight) {
            options.screenWidth = screenWidth;
            options.screenHeight = screenHeight;
            RestartEngine();
        }
        Engine::Prefs::SetInt("artworks_conplete_count", 4);
        Engine::Prefs::SetInt(SubscriptionManager::FIRST_LAUNCH_KEY, 0);
        Launch();
        WaitForLoader();
        _data->ArtworkData = std::make_shared<Kelvary::ArtworkData>();
        SetPieces(pieces);
    }

    /// For the attempts opened from now on.
    void SetPieces(int pieces) { _data->ArtworkData->SetMesh(Mosaic(pieces)); }

    /// Switches to a new attempt, and gives the milliseconds of the longest frame on the way.
    double Open() {
        Kelvary::Gameplay::Switch(Engine::Scenes::All().back(), _data);
        Timings frames;
        for (int frame = 0; frame < OPENING_FRAMES; ++frame) {
            frames.Measure([this] { Step(); });
        }
        return frames.Longest();
    }

    /// Opens, and drags until the hints have left and the help button has come: from then on frames are
    /// steady.
    void OpenAndGrab() {
        Open();
        Engine::Input::FingerDown(0, Engine::Vector2{270, 480} * _scale);
        for (int frame = 0; frame < SETTLING_FRAMES; ++frame) {
            DragOneFrame();
            if (frame % 50 == 0) {
                ShowFrame();
            }
        }
    }

    void Release() {
        Engine::Input::FingerUp(0);
        Step();
    }

    /// To and fro, far from the solution.
    void DragOneFrame() {
        Engine::Input::FingerMove(0, Engine::Vector2{290.0f + ++_frame % 2 * 4, 480} * _scale);
        Step();
    }

    /// The pieces where the screen shows them now.
    std::vector<BareGl::Vertex> Triangles() const {
        const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
        const float halfHeight = camera->OrthographicSize();
        std::vector<BareGl::Vertex> vertices;
        for (const auto& piece : Engine::FindComponents<Kelvary::Polygon>()) {
            const Engine::Mesh& mesh = *piece->GetComponent<Engine::MeshFilter>()->SharedMesh();
            for (const int corner : mesh.Triangles()) {
                const Vector3 point =
                    piece->GetTransform().TransformPoint(mesh.Vertices()[corner]) / halfHeight;
                vertices.push_back({{point.x / camera->Aspect(), point.y}, mesh.Colors32()[corner]});
            }
        }
        return vertices;
    }

private:
    static constexpr int OPENING_FRAMES = 200;
    static constexpr int SETTLING_FRAMES = 500;

    /// Finger positions are written for a screen of 540 x 960.
    float _scale;
    std::shared_ptr<Kelvary::Data> _data = std::make_shared<Kelvary::Data>();
    int _frame = 0;
};

/// Attempts with few and with many pieces take turns in one process, in pairs, so that whatever else the
/// machine does weighs on both alike. Frames are timed by the processor time of the game's thread, which
/// leaves out the moments when the machine runs something else; but programs beside it still slow it down, by
/// half or more, for stretches of a fraction of a second to seconds, by taking the caches it shares with
/// them. So each turn lasts about as long, the one with few pieces having as many more frames as it has fewer
/// pieces; the two of a pair follow each other closely, in turns of order; and the figure is the median of
/// the pairs' ratios, which the pairs that such a stretch splits do not move.
void GameplayLogic(benchmark::State& state) {
    constexpr int FEW = 1000, MANY = 10000;
    // Short enough to follow the stretches, long enough for a median that one odd frame does not move.
    constexpr int BLOCK_FRAMES = 100;
    const int manyFrames = Rounds(1000);
    Attempt attempt(FEW);
    // The median frame of each block, and each pair's ratio of its turns' median blocks.
    Timings few, many, ratios;
    double drawCalls = 0;
    // The median block of a turn.
    const auto turn = [&](int pieces) {
        attempt.SetPieces(pieces);
        attempt.OpenAndGrab();
        Timings& blocks = pieces == FEW ? few : many;
        Timings turnBlocks;
        const int blockCount = std::max(manyFrames * (MANY / pieces) / BLOCK_FRAMES, 1);
        for (int block = 0; block < blockCount; ++block) {
            Timings frames;
            for (int frame = 0; frame < BLOCK_FRAMES; ++frame) {
                frames.MeasureThreadTime([&] { attempt.DragOneFrame(); });
            }
            blocks.Add(frames.Median());
            turnBlocks.Add(frames.Median());
        }
        attempt.ShowFrame();
        drawCalls = std::max(drawCalls, static_cast<double>(Engine::LastDrawStatistics().drawCalls));
        attempt.Release();
        return turnBlocks.Median();
    };
    for (bool isFewFirst = true; auto _ : state) {
        double fewTurn = 0, manyTurn = 0;
        if (isFewFirst) {
            fewTurn = turn(FEW);
            manyTurn = turn(MANY);
        } else {
            manyTurn = turn(MANY);
            fewTurn = turn(FEW);
        }
        isFewFirst = !isFewFirst;
        ratios.Add(manyTurn / fewTurn);
    }
    few.Report(state);
    state.counters["large_median_ms"] = many.Median();
    state.counters["large_ratio"] = ratios.Median();
    state.counters["draw_calls"] = drawCalls;
}

/// The game's frames and the bare ones take turns, so that whatever else the machine does weighs on both.
void GameplayFrameAt(benchmark::State& state, int screenWidth, int screenHeight) {
    Attempt attempt(1000, screenWidth, screenHeight);
    attempt.OpenAndGrab();
    const BareGl bareGl;
    Timings frames, bareFrames;
    std::size_t allocations = 0;
    for (auto _ : state) {
        frames.Measure([&] {
            const std::size_t before = Testing::AllocationCount();
            attempt.DragOneFrame();
            attempt.ShowFrame();
            allocations += Testing::AllocationCount() - before;
        });
        const std::vector<BareGl::Vertex> triangles = attempt.Triangles();
        bareFrames.Measure([&] { bareGl.DrawFrame(triangles); });
    }
    frames.Report(state);
    state.counters["bare_median_ms"] = bareFrames.Median();
    state.counters["allocations"] = static_cast<double>(allocations);
}

void GameplayFrame(benchmark::State& state) {
    GameplayFrameAt(state, 540, 960);
}

void GameplaySetUp(benchmark::State& state) {
    Attempt attempt(1000);
    Timings setUps;
    for (auto _ : state) {
        setUps.Add(attempt.Open());
    }
    setUps.Report(state);
}

/// Only meaningful in a process that has run no other benchmark.
void GameplayMemory(benchmark::State& state) {
    Attempt attempt(1000);
    const auto play = [&] {
        attempt.Open();
        attempt.ShowFrame();
        return ResidentMegabytes();
    };
    // The allocator and the graphics driver take a few attempts to reach their working size. The software
    // renderer's threads take a last step of 6.25 MB once, at an attempt that varies with their timing,
    // mostly among the first twenty; with its threads off there is no such step.
    constexpr int WARM_UP_ATTEMPTS = 32;
    double first = 0;
    for (int count = 0; count < WARM_UP_ATTEMPTS; ++count) {
        first = play();
    }
    double last = first, most = first;
    for (auto _ : state) {
        last = play();
        most = std::max(most, last);
    }
    state.counters["most_mb"] = most;
    state.counters["growth_mb"] = last - first;
}

BENCHMARK(GameplayLogic)->Iterations(Rounds(20));
BENCHMARK(GameplayFrame)->Iterations(Rounds(1000));
// A maximised desktop window turned upright.
BENCHMARK_CAPTURE(GameplayFrameAt, 1080x1920, 1080, 1920)->Iterations(Rounds(1000));
BENCHMARK(GameplaySetUp)->Iterations(Rounds(20));
BENCHMARK(GameplayMemory)->Iterations(Rounds(200));

}  // namespace

}  // namespace Benchmarks
