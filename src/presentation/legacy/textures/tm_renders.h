#pragma once

#include "presentation/legacy/textures/tm_collections.h"

namespace Engine {
class Mesh;
}

class tmBatchObject;

namespace Modules::Legacy::TextureManagement::Renders {

using MaterialPointer = std::shared_ptr<Engine::Material>;
using MeshPointer = std::shared_ptr<Engine::Mesh>;

enum ModifiedFlags : unsigned { ModifiedMesh = 1, ModifiedMaterial = 2, ModifiedUV1 = 4, ModifiedUV2 = 8 };

class tmIRebuildable : public virtual Base::Object {
public:
    virtual void Rebuild() = 0;
};

/// Has the renderer beside it draw with textures from atlases, which it keeps loaded while it is enabled.
/// Changes are rebuilt late in the frame, once there is a `tmManager`.
class tmTextureRenderBase : public Engine::Component, public tmIRebuildable {
public:
    static void Describe(Base::TypeBuilder<tmTextureRenderBase>& type);

    /// The mesh filter's, or else the skinned renderer's.
    MeshPointer RenderSharedMesh() const;

    /// These two are looked up by their GUIDs when first asked for.
    const CollectionPointer& MainTexCollection();
    const CollectionPointer& LightmapCollection();
    void SetMainTexCollection(CollectionPointer collection) {
        SetCollection(_mainTexCollection, _mainTexCollectionGuid, std::move(collection));
    }
    void SetLightmapCollection(CollectionPointer collection) {
        SetCollection(_lightmapCollection, _lightmapCollectionGuid, std::move(collection));
    }
    const tmTextureDefenition* MainTextureDefenition();

    unsigned ModifiedFlag() const { return _modifiedFlag; }
    virtual void SetModifiedFlag(unsigned flags) { _modifiedFlag = flags; }
    virtual void SetMesh(MeshPointer mesh);
    virtual void SetMaterial(MaterialPointer material);
    virtual void SetMainTextureID(std::string id);
    virtual void SetLightmapTextureID(std::string id);

    void Rebuild() override;
    /// Shows a copy of the source mesh whose texture coordinates point into the atlases.
    virtual void BuildMesh();
    virtual void UpdateMaterial();
    /// The copy of `original` that all renders with these collections share.
    virtual MaterialPointer MaterialInstance(const MaterialPointer& original,
                                             const CollectionPointer& mainCollection,
                                             const CollectionPointer& lightmapCollection);

protected:
    /// Overrides must call these.
    void HandleEnable() override;
    void HandleDisable() override;
    void HandleDestroy() override { Unregister(); }

    /// What tells shared materials apart, and what a new one is called.
    static std::string MaterialKey(const MaterialPointer& original, const CollectionPointer& main,
                                   const CollectionPointer& lightmap);
    static std::string MaterialName(const MaterialPointer& original, const CollectionPointer& main,
                                    const CollectionPointer& lightmap);

    MaterialPointer _material;

private:
    void HandleLateFrame() override;
    void SetCollection(CollectionPointer& current, std::string& guid, CollectionPointer collection);
    void Register();
    void Unregister();

    MeshPointer _mesh;
    std::string _mainTexCollectionGuid;
    std::string _mainTextureId;
    std::string _lightmapCollectionGuid;
    std::string _lightmapTextureId;

    CollectionPointer _mainTexCollection;
    CollectionPointer _lightmapCollection;
    unsigned _modifiedFlag = ModifiedMesh;
};

/// For a mesh that points into its atlas already. One that is not readable is unloaded with its last user.
class tmBatchRender : public tmTextureRenderBase {
public:
    static void RetainMesh(const MeshPointer& mesh);
    static void ReleaseMesh(const MeshPointer& mesh);

protected:
    void HandleEnable() override;
    void HandleDisable() override;

private:
    MeshPointer _retainedMesh;
};

/// Builds its mesh, and keeps it in a batch.
class tmTextureRender : public tmTextureRenderBase {
public:
    /// Added if the object has none.
    tmBatchObject& BatchObject() const;

    void Rebuild() override;

protected:
    void HandleDisable() override;
};

/// Particles have no mesh to point into an atlas, so their material does.
class tmParticleSystemRender : public tmTextureRenderBase {
public:
    static void Describe(Base::TypeBuilder<tmParticleSystemRender>& type);

    bool UseRenderQueue() const { return _useRenderQueue; }
    int RenderQueue() const { return _renderQueue; }

    /// Shared only by those with the same render queue and the same place in the atlas.
    MaterialPointer MaterialInstance(const MaterialPointer& original, const CollectionPointer& mainCollection,
                                     const CollectionPointer& lightmapCollection) override;

protected:
    /// It holds its main atlas from here on, even if it starts disabled, until it is destroyed.
    void HandleCreate() override { MainTexCollection() + *this; }
    /// Unlike the other renders, it lets go of the lightmap's atlas only. The particle system beside it goes
    /// on drawing whatever this component's state: its living particles, and any it emits, show the main
    /// atlas through the shared material, and an atlas that is unloaded is taken out of every material that
    /// shows it.
    void HandleDisable() override { LightmapCollection() - *this; }

private:
    bool _useRenderQueue = false;
    int _renderQueue = 0;
};

}  // namespace Modules::Legacy::TextureManagement::Renders
