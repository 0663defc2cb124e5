#include <random>

#include "engine/render/mesh.h"
#include "game/puzzle/photo/puzzle_generator.h"
#include "measuring.h"
#include "support/engine_test.h"

namespace Benchmarks {

namespace {

using namespace Kelvary::PhotoImport;

constexpr int WIDTH = 4000;
constexpr int HEIGHT = 3000;

/// Noise has an edge in every cell, so it makes the most pieces.
std::vector<Engine::Color32> Noise() {
    std::minstd_rand generator;
    std::vector<Engine::Color32> pixels(WIDTH * HEIGHT);
    for (Engine::Color32& pixel : pixels) {
        const auto grey = static_cast<std::uint8_t>(generator() >> 8);
        pixel = {grey, grey, grey, 255};
    }
    return pixels;
}

struct Frames : Bench<Testing::EngineTest> {
    using EngineTest::WaitUntil;
};

/// From twelve million decoded pixels to the mesh at the highest detail, while the main thread runs frames.
void ImportPhoto(benchmark::State& state) {
    const std::vector<Engine::Color32> pixels = Noise();
    Frames engine;
    TriangulationJob job;
    job.Start();
    Engine::Mesh mesh;
    Timings imports;
    for (auto _ : state) {
        imports.Measure([&] {
            job.Input = {pixels, WIDTH, HEIGHT, 1};
            job.Go();
            engine.WaitUntil([&] { return job.IsDone(); });
            PuzzleGenerator::ApplyMeshData(mesh, job.Output);
        });
    }
    imports.Report(state);
    state.counters["pieces"] = mesh.VertexCount() / 3;
}

BENCHMARK(ImportPhoto)->Iterations(Rounds(10));

}  // namespace

}  // namespace Benchmarks
