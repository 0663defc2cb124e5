/*
 * Makes renderers draw from shared atlases by remapping texture coordinates and swapping in shared
 * materials. Setters only record what changed in `_modifiedFlag`; the late frame step then
 * registers the render with its collections, calls the virtual `Rebuild` and clears the flags.
 * Registration is what keeps an atlas loaded, so enabling, disabling and changing a collection all
 * go through `Register` and `Unregister`. The derived renders vary this by counting unreadable
 * meshes, by batching a built mesh, or by placing the atlas area in the material instead of the
 * mesh.
 */
#include "presentation/legacy/textures/tm_renders.h"

#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "presentation/legacy/tm_batch_object.h"

namespace Modules::Legacy::TextureManagement::Renders {

using Engine::Vector2;

namespace {

// Shared by all batch renders. The key owns the mesh, so a counted mesh stays alive until its
// entry is erased.
Base::Static<std::map<MeshPointer, int>> meshRetainCount;

// Scales coordinates from the 0 to 1 range into the texture's area. With an area at (0.5, 0) of
// size (0.25, 0.25), the coordinate (0.4, 1) becomes (0.6, 0.25). Without a texture they come back
// unchanged.
std::vector<Vector2> IntoAtlas(std::vector<Vector2> uvs, const tmTextureDefenition* texture) {
    if (texture) {
        const Engine::Rect area = texture->CorrectedUv();
        for (Vector2& uv : uvs) {
            uv = area.Min() + Vector2::Scale(uv, area.Size());
        }
    }
    return uvs;
}

// Stores what it finds in the caller's field, so the search happens once. A failed search stores
// null and is repeated on the next call, which lets a manager or collection turn up later.
const CollectionPointer& Resolve(CollectionPointer& collection, const std::string& guid) {
    if (!collection && tmManager::Instance()) {
        collection = tmManager::Instance()->FindCollection(guid);
    }
    return collection;
}

const tmTextureDefenition* FindIn(const CollectionPointer& collection, const std::string& id) {
    return collection ? collection->FindTexture(id) : nullptr;
}

}  // namespace

// The resolved collections are not described, only their GUIDs; `Resolve` fills the pointers in
// from those.
void tmTextureRenderBase::Describe(Base::TypeBuilder<tmTextureRenderBase>& type) {
    using Self = tmTextureRenderBase;
    type.Field("mesh", &Self::_mesh)
        .Field("material", &Self::_material)
        .Field("mainTexCollectionGUID", &Self::_mainTexCollectionGuid)
        .Field("mainTextureID", &Self::_mainTextureId)
        .Field("lightmapCollectionGUID", &Self::_lightmapCollectionGuid)
        .Field("lightmapTextureID", &Self::_lightmapTextureId);
}

MeshPointer tmTextureRenderBase::RenderSharedMesh() const {
    if (const auto filter = GetComponent<Engine::MeshFilter>()) {
        return filter->SharedMesh();
    }
    const auto skinned = GetComponent<Engine::SkinnedMeshRenderer>();
    return skinned ? skinned->SharedMesh() : nullptr;
}

const CollectionPointer& tmTextureRenderBase::MainTexCollection() {
    return Resolve(_mainTexCollection, _mainTexCollectionGuid);
}

const CollectionPointer& tmTextureRenderBase::LightmapCollection() {
    return Resolve(_lightmapCollection, _lightmapCollectionGuid);
}

const tmTextureDefenition* tmTextureRenderBase::MainTextureDefenition() {
    return FindIn(MainTexCollection(), _mainTextureId);
}

void tmTextureRenderBase::SetCollection(CollectionPointer& current, std::string& guid,
                                        CollectionPointer collection) {
    // Must run while `current` is still the old collection, or this render would stay registered
    // there and hold its atlas. It leaves both collections, and `Register` joins both again.
    Unregister();
    current = std::move(collection);
    if (current) {
        guid = current->collectionGuid;
    }
    // A disabled render must not hold an atlas; `HandleEnable` registers it later.
    if (IsActiveAndEnabled()) {
        Register();
    }
    // A new collection changes the shared material's key as well as the areas that both sets of
    // coordinates map into.
    SetModifiedFlag(_modifiedFlag | ModifiedMaterial | ModifiedUV1 | ModifiedUV2);
}

// Like the other setters, this adds its bit to those already pending, so several changes in one
// frame lead to a single rebuild.
void tmTextureRenderBase::SetMesh(MeshPointer mesh) {
    _mesh = std::move(mesh);
    SetModifiedFlag(_modifiedFlag | ModifiedMesh);
}

void tmTextureRenderBase::SetMaterial(MaterialPointer material) {
    _material = std::move(material);
    SetModifiedFlag(_modifiedFlag | ModifiedMaterial);
}

void tmTextureRenderBase::SetMainTextureID(std::string id) {
    _mainTextureId = std::move(id);
    SetModifiedFlag(_modifiedFlag | ModifiedUV1);
}

void tmTextureRenderBase::SetLightmapTextureID(std::string id) {
    _lightmapTextureId = std::move(id);
    SetModifiedFlag(_modifiedFlag | ModifiedUV2);
}

// Leaves the mesh alone, as suits renders whose mesh needs no remapping; `tmTextureRender`
// overrides this to build one.
void tmTextureRenderBase::Rebuild() {
    UpdateMaterial();
    SetModifiedFlag(0);
}

void tmTextureRenderBase::BuildMesh() {
    if (!_mesh) {
        return;
    }
    const auto built = std::make_shared<Engine::Mesh>(*_mesh);
    // Coordinates are read from the source `_mesh`, not from the mesh on display. Reading the
    // displayed one would apply the atlas area again at every rebuild.
    built->SetUvs(IntoAtlas(_mesh->Uvs(), MainTextureDefenition()));
    built->SetUvs2(IntoAtlas(_mesh->Uvs2(), FindIn(LightmapCollection(), _lightmapTextureId)));
    // A skinned renderer takes the mesh directly; a mesh filter is added only when there is none
    // to take it.
    if (const auto skinned = GetComponent<Engine::SkinnedMeshRenderer>()) {
        skinned->SetSharedMesh(built);
    } else {
        Owner().GetOrAddComponent<Engine::MeshFilter>()->SetSharedMesh(built);
    }
}

void tmTextureRenderBase::UpdateMaterial() {
    const auto renderer = GetComponent<Engine::Renderer>();
    if (renderer && _material) {
        renderer->SetSharedMaterial(MaterialInstance(_material, MainTexCollection(), LightmapCollection()));
    }
}

// Needs a `tmManager`, which it uses without asking; `HandleLateFrame` does not get this far
// without one. Only a newly made material is named, since a stored one is already in use by
// others.
MaterialPointer tmTextureRenderBase::MaterialInstance(const MaterialPointer& original,
                                                      const CollectionPointer& mainCollection,
                                                      const CollectionPointer& lightmapCollection) {
    MaterialPointer material;
    const std::string key = MaterialKey(original, mainCollection, lightmapCollection);
    if (tmManager::Instance()->GetSharedMaterial(original, mainCollection, lightmapCollection, key,
                                                 material)) {
        material->SetName(MaterialName(original, mainCollection, lightmapCollection));
    }
    return material;
}

std::string tmTextureRenderBase::MaterialKey(const MaterialPointer& original, const CollectionPointer& main,
                                             const CollectionPointer& lightmap) {
    // The hash comes from the material's address, so two equal but separate originals get separate
    // copies. A missing collection leaves its place blank.
    return Base::Format("mat{0} {1} {2}", std::hash<MaterialPointer>()(original),
                        main ? main->collectionGuid : "", lightmap ? lightmap->collectionGuid : "");
}

std::string tmTextureRenderBase::MaterialName(const MaterialPointer& original, const CollectionPointer& main,
                                              const CollectionPointer& lightmap) {
    return original->Name() + "_" + (main ? main->Name() : "") + (lightmap ? lightmap->Name() : "");
}

void tmTextureRenderBase::HandleEnable() {
    Register();
    // Has the next late frame put the shared material on the renderer again.
    SetModifiedFlag(_modifiedFlag | ModifiedMaterial);
}

void tmTextureRenderBase::HandleDisable() {
    Unregister();
}

// An unchanged render stops at the first test, so it costs little per frame. Without a manager the
// flags are kept, and the rebuild happens once one exists.
void tmTextureRenderBase::HandleLateFrame() {
    if (_modifiedFlag == 0 || !tmManager::Instance()) {
        return;
    }
    // The manager may have come after this was enabled.
    Register();
    Rebuild();
    // Not every `Rebuild` clears the flags itself: `tmTextureRender` does not, and would otherwise
    // rebuild each frame.
    SetModifiedFlag(0);
}

// Can be called repeatedly, because a collection counts a render once.
void tmTextureRenderBase::Register() {
    MainTexCollection() + *this;
    LightmapCollection() + *this;
}

// Uses the fields rather than the getters, so that leaving does not look up a collection that was
// never joined.
void tmTextureRenderBase::Unregister() {
    _mainTexCollection - *this;
    _lightmapCollection - *this;
}

void tmBatchRender::RetainMesh(const MeshPointer& mesh) {
    ++(*meshRetainCount)[mesh];
}

// With two users the count goes from 2 to 1 and nothing happens; the second release reaches 0,
// unloads the mesh and erases the entry. A mesh that was never counted, such as the null from a
// render that retained none, is ignored.
void tmBatchRender::ReleaseMesh(const MeshPointer& mesh) {
    const auto counted = meshRetainCount->find(mesh);
    if (counted != meshRetainCount->end() && --counted->second == 0) {
        Engine::Resources::Unload(*mesh);
        meshRetainCount->erase(counted);
    }
}

void tmBatchRender::HandleEnable() {
    if (const MeshPointer mesh = RenderSharedMesh(); mesh && !mesh->IsReadable()) {
        // Remembered because the object may show another mesh by the time it is disabled, and the
        // release must match this retain.
        _retainedMesh = mesh;
        RetainMesh(mesh);
    }
    tmTextureRenderBase::HandleEnable();
}

void tmBatchRender::HandleDisable() {
    // Emptying the field at the same time keeps a repeated call from releasing the mesh twice.
    ReleaseMesh(std::exchange(_retainedMesh, nullptr));
    tmTextureRenderBase::HandleDisable();
}

tmBatchObject& tmTextureRender::BatchObject() const {
    return *Owner().GetOrAddComponent<tmBatchObject>();
}

// The batch comes last, once the material and the mesh are in place.
void tmTextureRender::Rebuild() {
    UpdateMaterial();
    BuildMesh();
    BatchObject().Rebuild();
}

void tmTextureRender::HandleDisable() {
    // `BatchObject()` would add a missing component, so it is not used here. Unbatching comes
    // before the base call, which may let the atlas go.
    if (const auto batchObject = GetComponent<tmBatchObject>()) {
        batchObject->Unbatch();
    }
    tmTextureRenderBase::HandleDisable();
}

void tmParticleSystemRender::Describe(Base::TypeBuilder<tmParticleSystemRender>& type) {
    type.Extends<tmTextureRenderBase>()
        .Field("useRenderQueue", &tmParticleSystemRender::_useRenderQueue)
        .Field("renderQueue", &tmParticleSystemRender::_renderQueue);
}

MaterialPointer tmParticleSystemRender::MaterialInstance(const MaterialPointer& original,
                                                         const CollectionPointer& mainCollection,
                                                         const CollectionPointer& lightmapCollection) {
    // Without a queue of its own, the render uses its source material's queue in the key. If that
    // queue changes later, the key changes too and a new copy is made.
    const int queue = _useRenderQueue ? _renderQueue : (_material ? _material : original)->RenderQueue();
    const tmTextureDefenition* const texture = MainTextureDefenition();
    const Engine::Rect area = texture ? texture->CorrectedUv() : Engine::Rect();
    // Everything set on the new material below is also in the key. With queue 3000 and the area
    // (0.5, 0, 0.25, 0.25), those five numbers follow the base key, so a render with another area
    // gets its own copy.
    const std::string key =
        Base::Format("{0} {1} {2} {3} {4} {5}", MaterialKey(original, mainCollection, lightmapCollection),
                     queue, area.x, area.y, area.width, area.height);

    MaterialPointer material;
    if (tmManager::Instance()->GetSharedMaterial(original, mainCollection, lightmapCollection, key,
                                                 material)) {
        material->SetName(MaterialName(original, mainCollection, lightmapCollection));
        // Offset and scale do in the material what `IntoAtlas` does to a mesh: coordinates are
        // multiplied by the size and moved by the corner.
        material->SetMainTextureOffset(area.Min());
        material->SetMainTextureScale(area.Size());
        if (_useRenderQueue) {
            material->SetRenderQueue(_renderQueue);
        }
    }
    return material;
}

}  // namespace Modules::Legacy::TextureManagement::Renders
