#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "game/puzzle/photo/image_processing.h"
#include "game/puzzle/photo/threaded_job.h"

class TestDrawer;

namespace Engine {
class Mesh;
}

namespace Kelvary::PhotoImport {

struct PictureData {
    std::string ToString() const;

    /// Row by row from the bottom.
    std::vector<Engine::Color32> Colors;
    int Width = 0;
    int Height = 0;
    /// The level of detail, from 0 to 1.
    float LOD = 0;
};

/// An artwork's mesh (see `Puzzle`) as plain lists, which any thread may fill.
struct PuzzleMeshData {
    std::string ToString() const;

    std::vector<Engine::Vector3> Vertices;
    std::vector<int> Triangles;
    std::vector<Engine::Color32> Colors;
    std::vector<Engine::Vector3> Normals;
    std::vector<Engine::Vector2> UVs;
};

/// Turns a picture into a puzzle: it finds the edges, picks points on them, joins those into triangles, and
/// gives each triangle the brightened mean of the pixels under it.
namespace PuzzleGenerator {

/// The side of the square that every picture is reduced to first: the working size, and the rim that the
/// 5 x 5 edge filter needs.
constexpr int INPUT_SIDE = TriangulationData::WORKING_TEX_SIZE + 5 - 1;

/// All of that, for the picture's centred square, on the calling thread. `input` is left holding the reduced
/// picture. One without pixels is logged; `data` changes only on success.
void GenerateMeshAsync(PictureData& input, PuzzleMeshData& data);

/// The same for a picture that has its working size. The mesh is centred, and measured in pixels.
void FromColorsMatrix(const TriangulationData& data, PuzzleMeshData& meshData,
                      TestDrawer* testDrawer = nullptr);

/// On the main thread.
void ApplyMeshData(Engine::Mesh& mesh, const PuzzleMeshData& meshData);

}  // namespace PuzzleGenerator

class TriangulationJob final : public EngineThreads::ThreadedJob {
public:
    ~TriangulationJob() override { Dispose(); }

    PictureData Input;
    PuzzleMeshData Output;

private:
    void ThreadFunction() override { PuzzleGenerator::GenerateMeshAsync(Input, Output); }
};

}  // namespace Kelvary::PhotoImport
