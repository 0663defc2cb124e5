#include "game/puzzle/gameplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/prefs.h"
#include "engine/input/input.h"
#include "engine/render/draw.h"
#include "engine/render/graphics_device.h"
#include "engine/render/mesh.h"
#include "game/core/content/artwork_data.h"
#include "game/screens/story/subscription_manager.h"
#include "game_support/game_test.h"

namespace {

using Clock = std::chrono::steady_clock;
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

class Attempt : public Testing::GameTest {
public:
    explicit Attempt(int pieces) {
        Engine::Prefs::SetInt("artworks_conplete_count", 4);
        Engine::Prefs::SetInt(SubscriptionManager::FIRST_LAUNCH_KEY, 0);
        Launch();
        WaitForLoader();
        _data->ArtworkData = std::make_shared<Kelvary::ArtworkData>();
        _data->ArtworkData->SetMesh(Mosaic(pieces));
    }

    /// Switches to a new attempt, and gives the seconds of the longest frame on the way.
    double Open() {
        Kelvary::Gameplay::Switch(Engine::Scenes::All().back(), _data);
        std::chrono::duration<double> longest{};
        for (int frame = 0; frame < 200; ++frame) {
            const auto start = Clock::now();
            Step();
            longest = std::max<std::chrono::duration<double>>(longest, Clock::now() - start);
        }
        return longest.count();
    }

    /// To and fro, far from the solution.
    void DragOneFrame() {
        if (_frame++ == 0) {
            Engine::Input::FingerDown(0, {270, 480});
        }
        Engine::Input::FingerMove(0, {290.0f + _frame % 2 * 4, 480});
        Step();
    }

private:
    void TestBody() override {}

    std::shared_ptr<Kelvary::Data> _data = std::make_shared<Kelvary::Data>();
    int _frame = 0;
};

void GameplayLogic(benchmark::State& state) {
    Attempt attempt(static_cast<int>(state.range(0)));
    attempt.Open();
    for (auto _ : state) {
        attempt.DragOneFrame();
    }
}

void GameplayFrame(benchmark::State& state) {
    Attempt attempt(static_cast<int>(state.range(0)));
    attempt.Open();
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = Clock::now();
        attempt.DragOneFrame();
        Engine::DrawFrame();
        // Reading the screen makes the device finish its work inside the measurement.
        benchmark::DoNotOptimize(Base::Slot<Engine::GraphicsDevice>::Find()->ScreenTarget().Read());
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::ranges::sort(milliseconds);
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["draw_calls"] = Engine::LastDrawStatistics().drawCalls;
}

void GameplaySetUp(benchmark::State& state) {
    Attempt attempt(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.SetIterationTime(attempt.Open());
    }
}

BENCHMARK(GameplayLogic)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(GameplayFrame)->Arg(1000)->Iterations(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GameplaySetUp)->Arg(1000)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
