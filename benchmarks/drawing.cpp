/*
 * Times frames in which one parent with many single-triangle children turns, so each piece moves
 * on screen though its local transform stays as built. Cloud builds the pieces and draws a first
 * frame in its constructor, outside the timing. Each iteration then rotates the parent, steps and
 * shows one frame.
 */
#include <cmath>
#include <random>

#include "engine/assets/resources.h"
#include "engine/render/draw.h"
#include "engine/render/mesh_renderer.h"
#include "measuring.h"
#include "support/screen_test.h"

namespace Benchmarks {

namespace {

constexpr float CLOUD_RADIUS = 450;
/// Together the triangles cover about the same area, however many they are.
constexpr float PICTURE_SIDE = 900;

/// One-triangle objects around one parent, as the pieces of a puzzle are.
class Cloud : public Bench<Testing::ScreenTest> {
public:
    explicit Cloud(int count) {
        MakeCamera();
        // Default-seeded, so each run of one build gets the same cloud.
        std::minstd_rand generator;
        std::uniform_real_distribution<float> random(-1, 1);
        // Area grows with the square of the reach, so count times area stays level: 10000 pieces
        // get a reach of 9, and 1000 get about 28.5.
        const float reach = PICTURE_SIDE / std::sqrt(static_cast<float>(count));
        const auto point = [&] {
            return Engine::Vector3{random(generator), random(generator), random(generator)};
        };
        for (int i = 0; i < count; ++i) {
            const auto mesh = std::make_shared<Engine::Mesh>();
            mesh->SetVertices({point() * reach, point() * reach, point() * reach});
            mesh->SetTriangles({0, 1, 2});

            const auto piece = Engine::SceneObject::Create("Piece", _parent->GetTransform());
            // Normalising puts the piece on the sphere's surface, not inside it.
            piece->GetTransform().SetLocalPosition(point().Normalized() * CLOUD_RADIUS);
            piece->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
            piece->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
                Engine::Resources::Load<Engine::Material>("Materials/VertexColor"));
        }
        TurnAndDraw();
    }

    void TurnAndDraw() {
        _parent->GetTransform().Rotate({1, 2, 0});
        Step();
        ShowFrame();
    }

private:
    const Engine::Ref<Engine::SceneObject> _parent = Engine::SceneObject::Create("Cloud");
};

void DrawTurningTriangles(benchmark::State& state) {
    Cloud cloud(static_cast<int>(state.range(0)));
    Timings frames;
    for (auto _ : state) {
        frames.Measure([&] { cloud.TurnAndDraw(); });
    }
    frames.Report(state);
    // Describes the last frame drawn, not a sum over the iterations.
    state.counters["draw_calls"] = Engine::LastDrawStatistics().drawCalls;
}

BENCHMARK(DrawTurningTriangles)->Arg(1000)->Arg(10000)->Iterations(Rounds(300));

}  // namespace

}  // namespace Benchmarks
