#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/render/draw.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"

namespace Engine {

/// The part of the world that a pass shows.
struct View {
    Vector2 center;
    Vector2 halfSize;
    float pixelSize = 1;
};

/// Gathers drawings into one list of vertices, and draws each run that looks alike with one call. All
/// geometry is sent anew each time, which is cheap at this game's sizes and leaves no device state to go
/// stale. It keeps its memory from one frame to the next.
class Batcher {
public:
    /// The drawing's mesh must be drawable, and its material have a shader. `nearFirst` takes its triangles
    /// in reverse order, for a flush by coverage.
    void Add(const Drawing& drawing, const Matrix& localToWorld, bool nearFirst = false);

    /// Draws everything added into the device's current pass, and forgets it. `byCoverage` is for drawings
    /// added from near to far into a pass cleared to transparent, whose shaders all smooth by coverage: each
    /// fills only what is still uncovered, and an underlay comes after its batch.
    void Flush(GraphicsDevice& device, const View& view, DrawStatistics& statistics, bool byCoverage = false);

private:
    struct Batch {
        const Material* material;
        Texture* mainTexture;
        std::size_t firstIndex;
        std::size_t indexCount;
        bool hasOnlyOpaqueVertices = true;
    };

    void AddVertices(const Drawing& drawing, const Matrix& localToWorld);
    void AddIndices(const Mesh& mesh, bool nearFirst);
    static bool Draw(GraphicsDevice& device, const Batch& batch, const View& view, bool isUnderlay,
                     bool byCoverage);

    /// These two only grow; the counts say how much of them is in use.
    std::vector<DeviceVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::size_t _vertexCount = 0;
    std::size_t _indexCount = 0;
    std::vector<Batch> _batches;
};

}  // namespace Engine
