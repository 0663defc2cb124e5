/*
 * Gives sprites and text meshes a mesh of their own and keeps the renderer, the optional batch
 * object and the shift off whole units in step with it. The mesh, filter and renderer are fetched
 * or made on first use through the Cached methods. Mesh setters write to the mesh and then call
 * MarkMeshModified, while a new material goes through MarkMaterialModified; both first decide
 * whether batching should be on. Separately, HandleFrame watches the object's position and tells
 * the subclass through RoundShiftChanged when the shift differs.
 */
#include "presentation/toolkit/vq_base_mesh.h"

#include "base/type_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "presentation/legacy/tm_batch_object.h"

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

namespace VQ_RoundShiftExtentions {

// Goes down for negatives too: -0.25 becomes -1, which leaves a fraction of 0.75 in RoundShift.
Vector2 FloorVector(const Vector2& vector) {
    return {std::floor(vector.x), std::floor(vector.y)};
}

Vector3 FloorVector(const Vector3& vector) {
    return Vector3::From(FloorVector(vector.XY()), std::floor(vector.z));
}

Vector3 RoundVector(const Vector3& vector) {
    return {std::nearbyint(vector.x), std::nearbyint(vector.y), std::nearbyint(vector.z)};
}

// Walks up to the root, adding one fraction per level, so the sum can pass 1: local positions of
// 0.5 and, on the parent, -0.25 give 0.5 + 0.75 = 1.25. Rotation and scale are not taken into
// account. Without the self shift, an object with no parent yields zero.
Vector3 RoundShift(const Engine::Transform& transform, bool useSelfShift) {
    const Engine::SceneObject* object = useSelfShift ? &transform.Owner() : transform.Owner().Parent();
    Vector2 shift;
    for (; object; object = object->Parent()) {
        const Vector2 position = object->GetTransform().LocalPosition().XY();
        shift += position - FloorVector(position);
    }
    return Vector3::From(shift);
}

}  // namespace VQ_RoundShiftExtentions

void vqBaseMesh::Describe(Base::TypeBuilder<vqBaseMesh>& type) {
    type.Field("isRoundShiftDisabled", &vqBaseMesh::isRoundShiftDisabled);
}

Engine::MeshFilter& vqBaseMesh::CachedMeshFilter() {
    if (!_meshFilter) {
        _meshFilter = Owner().GetOrAddComponent<Engine::MeshFilter>();
    }
    return *_meshFilter;
}

Engine::Renderer& vqBaseMesh::CachedRenderer() {
    if (!_renderer) {
        _renderer = Owner().GetOrAddComponent<Engine::MeshRenderer>();
    }
    return *_renderer;
}

// The mesh getters come through here as well, so even reading vertices creates a mesh and puts it
// in the filter, in place of what the filter held.
Engine::Mesh& vqBaseMesh::CachedMesh() {
    if (!_mesh) {
        _mesh = std::make_shared<Engine::Mesh>();
        CachedMeshFilter().SetSharedMesh(_mesh);
    }
    return *_mesh;
}

// The flag is set whether or not a batch object is found, which spares objects without one a
// search on each change. A batch object added after the first call is therefore not noticed.
Engine::Ref<tmBatchObject> vqBaseMesh::BatchObject() {
    if (!std::exchange(_wasBatchObjectSought, true)) {
        _batchObject = GetComponent<tmBatchObject>();
        if (_batchObject) {
            _batchObject->SetForcedBatching(true);
        }
    }
    return _batchObject;
}

bool vqBaseMesh::BatchObjectIsActive() {
    // BatchObject must be called first, because it fills the field that the right side reads.
    return BatchObject() && _batchObject->BatchingType() != tmBatchingType::None;
}

void vqBaseMesh::SetBatchObjectIsActive(bool isActive) {
    if (BatchObject()) {
        _batchObject->SetBatchingType(isActive ? tmBatchingType::Skinning : tmBatchingType::None);
    }
}

// Batching needs both a mesh and a material. It tests the field and not CachedMesh, so that asking
// does not create a mesh.
bool vqBaseMesh::UpdateBatchObjectIsActive() {
    const bool wasActive = BatchObjectIsActive();
    SetBatchObjectIsActive(_mesh && CurrentMaterial());
    return BatchObjectIsActive() != wasActive;
}

// The batch object gets a notice only if batching was on and stays on. When this very call
// switches it on or off, the change of batching type is all it receives.
void vqBaseMesh::MarkMeshModified() {
    if (!UpdateBatchObjectIsActive() && BatchObjectIsActive()) {
        _batchObject->MarkMeshModified();
    }
}

// Follows the same rule as MarkMeshModified, but a changed material asks for a whole rebuild.
void vqBaseMesh::MarkMaterialModified() {
    if (!UpdateBatchObjectIsActive() && BatchObjectIsActive()) {
        _batchObject->Rebuild();
    }
}

// Empties the mesh but keeps the object, so the filter's reference stays good.
void vqBaseMesh::MeshClear() {
    CachedMesh().Clear();
    MarkMeshModified();
}

const std::vector<Vector3>& vqBaseMesh::MeshVertices() {
    return CachedMesh().Vertices();
}

void vqBaseMesh::SetMeshVertices(const std::vector<Vector3>& vertices) {
    CachedMesh().SetVertices(vertices);
    MarkMeshModified();
}

const std::vector<Vector3>& vqBaseMesh::MeshNormals() {
    return CachedMesh().Normals();
}

void vqBaseMesh::SetMeshNormals(const std::vector<Vector3>& normals) {
    CachedMesh().SetNormals(normals);
    MarkMeshModified();
}

const std::vector<Vector4>& vqBaseMesh::MeshTangents() {
    return CachedMesh().Tangents();
}

void vqBaseMesh::SetMeshTangents(const std::vector<Vector4>& tangents) {
    CachedMesh().SetTangents(tangents);
    MarkMeshModified();
}

const std::vector<Engine::Color>& vqBaseMesh::MeshColors() {
    return CachedMesh().Colors();
}

void vqBaseMesh::SetMeshColors(const std::vector<Engine::Color>& colors) {
    CachedMesh().SetColors(colors);
    MarkMeshModified();
}

const std::vector<Engine::Color32>& vqBaseMesh::MeshColors32() {
    return CachedMesh().Colors32();
}

void vqBaseMesh::SetMeshColors32(const std::vector<Engine::Color32>& colors) {
    CachedMesh().SetColors32(colors);
    MarkMeshModified();
}

const std::vector<Vector2>& vqBaseMesh::MeshUV() {
    return CachedMesh().Uvs();
}

void vqBaseMesh::SetMeshUV(const std::vector<Vector2>& uvs) {
    CachedMesh().SetUvs(uvs);
    MarkMeshModified();
}

const std::vector<Vector2>& vqBaseMesh::MeshUV2() {
    return CachedMesh().Uvs2();
}

void vqBaseMesh::SetMeshUV2(const std::vector<Vector2>& uvs) {
    CachedMesh().SetUvs2(uvs);
    MarkMeshModified();
}

const std::vector<int>& vqBaseMesh::MeshTriangles() {
    return CachedMesh().Triangles();
}

void vqBaseMesh::SetMeshTriangles(const std::vector<int>& indices) {
    CachedMesh().SetTriangles(indices);
    MarkMeshModified();
}

const Engine::Bounds& vqBaseMesh::MeshBounds() {
    return CachedMesh().GetBounds();
}

void vqBaseMesh::SetMeshBounds(const Engine::Bounds& bounds) {
    CachedMesh().SetBounds(bounds);
    MarkMeshModified();
}

// Unlike SetMeshBounds, this sends no notice to the batch object.
void vqBaseMesh::MeshRecalculateBounds() {
    CachedMesh().RecalculateBounds();
}

const std::shared_ptr<Engine::Material>& vqBaseMesh::CurrentMaterial() {
    return CachedRenderer().SharedMaterial();
}

void vqBaseMesh::SetCurrentMaterial(const std::shared_ptr<Engine::Material>& material) {
    // Compares pointers, so setting the same material again does nothing, even if its contents
    // have changed.
    if (material != CurrentMaterial()) {
        CachedRenderer().SetSharedMaterial(material);
        MarkMaterialModified();
    }
}

void vqBaseMesh::HandleDestroy() {
    // The filter is emptied only while it still shows this mesh; a mesh that someone else put
    // there is left in place.
    if (_meshFilter && _meshFilter->SharedMesh() == _mesh) {
        _meshFilter->SetSharedMesh(nullptr);
    }
    _mesh.reset();
}

// Checks on each frame because a move of any ancestor changes the shift. While either switch is
// on, the last shift stays stored.
void vqBaseMesh::HandleFrame() {
    if (isRoundShiftDisabled || *globalDisableRoundShift) {
        return;
    }
    const Vector3 shift = VQ_RoundShiftExtentions::RoundShift(GetTransform(), true);
    if (shift != _totalShift) {
        // Stored before the call, so that the override reads the new value from TotalShift.
        _totalShift = shift;
        RoundShiftChanged();
    }
}
