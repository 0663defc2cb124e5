#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "base/statics.h"
#include "engine/assets/resources.h"
#include "engine/render/draw.h"
#include "engine/render/mesh_renderer.h"
#include "support/screen_test.h"

namespace {

constexpr float CLOUD_RADIUS = 450;
/// Together the triangles cover about the same area, however many they are.
constexpr float PICTURE_SIDE = 900;

/// One-triangle objects around one parent, as the pieces of a puzzle are.
class Cloud : public Testing::ScreenTest {
public:
    explicit Cloud(int count) {
        MakeCamera();
        std::minstd_rand generator;
        std::uniform_real_distribution<float> random(-1, 1);
        const float reach = PICTURE_SIDE / std::sqrt(static_cast<float>(count));
        const auto point = [&] {
            return Engine::Vector3{random(generator), random(generator), random(generator)};
        };
        for (int i = 0; i < count; ++i) {
            const auto mesh = std::make_shared<Engine::Mesh>();
            mesh->SetVertices({point() * reach, point() * reach, point() * reach});
            mesh->SetTriangles({0, 1, 2});

            const auto piece = Engine::SceneObject::Create("Piece", _parent->GetTransform());
            piece->GetTransform().SetLocalPosition(point().Normalized() * CLOUD_RADIUS);
            piece->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
            piece->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
                Engine::Resources::Load<Engine::Material>("Materials/VertexColor"));
        }
        TurnAndDraw();
    }

    /// Reading the screen makes the device finish its work inside the measurement.
    void TurnAndDraw() {
        _parent->GetTransform().Rotate({1, 2, 0});
        Step();
        Engine::DrawFrame();
        benchmark::DoNotOptimize(Base::Slot<Engine::GraphicsDevice>::Find()->ScreenTarget().Read());
    }

private:
    void TestBody() override {}

    const Engine::Ref<Engine::SceneObject> _parent = Engine::SceneObject::Create("Cloud");
};

void DrawTurningTriangles(benchmark::State& state) {
    Cloud cloud(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cloud.TurnAndDraw();
    }
    state.counters["draw_calls"] = Engine::LastDrawStatistics().drawCalls;
}

BENCHMARK(DrawTurningTriangles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
