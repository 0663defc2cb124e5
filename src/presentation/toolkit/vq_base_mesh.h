#pragma once

#include <memory>
#include <vector>

#include "base/statics.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class Renderer;
}  // namespace Engine

class tmBatchObject;

namespace VQ_RoundShiftExtentions {

Engine::Vector2 FloorVector(const Engine::Vector2& vector);
Engine::Vector3 FloorVector(const Engine::Vector3& vector);
/// Halves go to the even neighbour.
Engine::Vector3 RoundVector(const Engine::Vector3& vector);

/// How far an object lies off whole units: the fractions of x and y of its ancestors' local positions,
/// summed, and of its own with `useSelfShift`.
Engine::Vector3 RoundShift(const Engine::Transform& transform, bool useSelfShift);

}  // namespace VQ_RoundShiftExtentions

/// Base of the toolkit's sprites and text meshes: a mesh of its own, made on first use. It adds a mesh
/// filter and a renderer to an object that lacks them.
class vqBaseMesh : public Engine::Component {
public:
    static inline Base::Static<bool> globalDisableRoundShift;

    static void Describe(Base::TypeBuilder<vqBaseMesh>& type);

    Engine::MeshFilter& CachedMeshFilter();
    Engine::Renderer& CachedRenderer();
    Engine::Mesh& CachedMesh();
    Engine::Transform& CachedTransform() const { return GetTransform(); }

    /// Looked for once; most objects have none.
    Engine::Ref<tmBatchObject> BatchObject();
    bool BatchObjectIsActive();
    void SetBatchObjectIsActive(bool isActive);
    void MarkMeshModified();
    void MarkMaterialModified();

    const Engine::Vector3& TotalShift() const { return _totalShift; }

    void MeshClear();
    const std::vector<Engine::Vector3>& MeshVertices();
    const std::vector<Engine::Vector3>& MeshNormals();
    const std::vector<Engine::Vector4>& MeshTangents();
    const std::vector<Engine::Color>& MeshColors();
    const std::vector<Engine::Color32>& MeshColors32();
    const std::vector<Engine::Vector2>& MeshUV();
    const std::vector<Engine::Vector2>& MeshUV2();
    const std::vector<int>& MeshTriangles();
    const Engine::Bounds& MeshBounds();
    void SetMeshVertices(const std::vector<Engine::Vector3>& vertices);
    void SetMeshNormals(const std::vector<Engine::Vector3>& normals);
    void SetMeshTangents(const std::vector<Engine::Vector4>& tangents);
    void SetMeshColors(const std::vector<Engine::Color>& colors);
    void SetMeshColors32(const std::vector<Engine::Color32>& colors);
    void SetMeshUV(const std::vector<Engine::Vector2>& uvs);
    void SetMeshUV2(const std::vector<Engine::Vector2>& uvs);
    void SetMeshTriangles(const std::vector<int>& indices);
    void SetMeshBounds(const Engine::Bounds& bounds);
    void MeshRecalculateBounds();

    const std::shared_ptr<Engine::Material>& CurrentMaterial();
    void SetCurrentMaterial(const std::shared_ptr<Engine::Material>& material);

    /// While this is off, the mesh is shifted so that it lies on whole units.
    bool isRoundShiftDisabled = true;

protected:
    /// Overrides must call these two.
    void HandleDestroy() override;
    void HandleFrame() override;

    virtual void RoundShiftChanged() = 0;

private:
    /// Whether the state changed.
    bool UpdateBatchObjectIsActive();

    Engine::Ref<Engine::MeshFilter> _meshFilter;
    Engine::Ref<Engine::Renderer> _renderer;
    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::Ref<tmBatchObject> _batchObject;
    bool _wasBatchObjectSought = false;
    Engine::Vector3 _totalShift;
};
