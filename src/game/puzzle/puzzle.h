#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "engine/scene/component.h"
#include "game/puzzle/polygon_data.h"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace Engine

namespace Kelvary {

class TransformGestureTarget;

/// Shows an artwork as one picture. It adds a mesh filter and a renderer to an object that lacks them.
///
/// An artwork is a mesh of unindexed triangles, one for each piece. A vertex's normal holds the number of its
/// piece (from 1) in x and the piece's fill (0 loose, 1 placed) in y; once the mesh is prepared, its UV holds
/// the piece's incentre.
class Puzzle : public Engine::Component {
public:
    enum class Horizontal { None = 0, Left = 1, Right = 2 };
    enum class Vertical { None = 0, Up = 1, Down = 2 };

    struct Edge {
        Engine::Vector3 v1;
        Engine::Vector3 v2;
    };

    using PiecesHandler = Base::Callback<void(const std::vector<PolygonData>&)>;

    /// The radius at which a wave ends: the diagonal of a full-size picture.
    static const float WAVE_MAX;

    static void Describe(Base::TypeBuilder<Puzzle>& type);

    /// Three for each triangle.
    static std::vector<Edge> GetMeshEdges(const Engine::Mesh& mesh);

    /// The picture's own copy, or else the filter's mesh. Logs an error when there is none.
    const std::shared_ptr<Engine::Mesh>& Mesh();
    /// Takes a copy.
    void SetMesh(const std::shared_ptr<Engine::Mesh>& mesh);

    /// All pictures share one, unless given their own: set a copy before animating one picture alone.
    const std::shared_ptr<Engine::Material>& Material();
    void SetMaterial(std::shared_ptr<Engine::Material> material);

    const Engine::Ref<Engine::MeshRenderer>& MeshRenderer();

    /// Fits the mesh into `newSize`, finds the incentres, and hands `action` a record for each piece. A mesh
    /// that has the size on either axis counts as fitted, and is then left alone unless `createFrame` is set.
    void Postprocess(const Engine::Vector2& newSize, const PiecesHandler& action, bool createFrame);

    /// One fill for each piece. The picture keeps the list, and later fills write into it.
    void ApplyProgress(std::shared_ptr<std::vector<float>> progress);
    /// Fills every piece or, with `isCalculated`, shows the progress as it stands.
    void Fill(bool isCalculated);
    /// Pieces are counted from 1, here and below.
    void FillPolygon(int idx);
    std::vector<float> GetProgress() const;
    bool IsFullyPainted() const;
    int Filled() const;
    int PiecesCount() const;

    /// Sends a ring across the picture from that piece; loose pieces take their colour as it passes.
    void InvokeWave(int idx, Base::Action onEachFrame = {});
    void SetWaveCenter(int idx);
    void StopWave();

    /// The index is clamped.
    Engine::Vector2 GetIncenter(int idx) const;
    /// Ignores the object's rotation.
    Engine::Vector2 GetWorldIncenter(int idx) const;

    bool ActiveInput() const;
    void SetActiveInput(bool isActive);

    /// Reorders the pieces, given by their places from 0, and numbers them downwards.
    void ApplyHistoryToNumbers(const std::vector<int>& history);
    void RestoreOriginalData();

    /// A debugging aid: a line for each pair of points, up to the first pair of zeros.
    void DrawPerimeter(const std::vector<Engine::Vector2>& points);

    void UpdateShiftTimeX();
    void UpdateShiftTimeY();

    /// Optional; without it the picture takes no input and does not drift.
    Engine::Ref<TransformGestureTarget> GestureTarget;
    std::shared_ptr<Engine::Material> colorMaterial;
    Horizontal HorizontaShift = Horizontal::None;
    Vertical VerticalShift = Vertical::None;

protected:
    void HandleCreate() override;
    void HandleEnable() override;

private:
    struct Streams {
        std::vector<Engine::Vector3> vertices;
        std::vector<Engine::Color> colors;
        std::vector<Engine::Vector2> uvs;
        std::vector<Engine::Vector3> metadata;
    };

    void HandleFrame() override;
    void FindIncenters(const std::vector<Engine::Vector3>& vertices, std::vector<Engine::Vector2>& uvs);
    std::vector<PolygonData> MakeRecords(const std::vector<Engine::Vector3>& vertices) const;
    void UpdateProgress();
    void Upload(Streams streams);
    Engine::Routine Wave(Base::Action onEachFrame);

    std::shared_ptr<Engine::Mesh> _mesh;
    std::shared_ptr<Engine::Material> _material;
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    std::vector<Engine::Vector2> _incenters;
    /// The live copy of the normals; empty until the mesh is prepared.
    std::vector<Engine::Vector3> _metadata;
    std::shared_ptr<std::vector<float>> _progress;
    Engine::Vector2 _shiftingTime;
    /// Set from `InvokeWave` until `StopWave`, also after the routine has ended.
    std::optional<Engine::RoutineHandle> _wave;
    /// The mesh as it was before a reorder.
    std::optional<Streams> _original;
};

}  // namespace Kelvary
