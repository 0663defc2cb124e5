#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Engine {

/// Holds the mesh that the object's `MeshRenderer` draws.
class MeshFilter : public Component {
public:
    static void Describe(Base::TypeBuilder<MeshFilter>& type);

    /// Changing this mesh changes everything that uses it.
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    /// Replaces the shared mesh with a copy for this object alone, once. Null without a mesh.
    const std::shared_ptr<Mesh>& OwnMesh();

private:
    std::shared_ptr<Mesh> _mesh;
    bool _ownsMesh = false;
};

/// Draws the mesh of the `MeshFilter` beside it.
class MeshRenderer : public Renderer {
public:
    static void Describe(Base::TypeBuilder<MeshRenderer>& type);

    Drawing GetDrawing() override;

private:
    Ref<MeshFilter> _filter;
};

/// Draws a mesh of its own. The engine has no bones, so the mesh keeps its rest pose.
class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(Base::TypeBuilder<SkinnedMeshRenderer>& type);

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    Drawing GetDrawing() override { return MakeDrawing(_mesh.get()); }

private:
    std::shared_ptr<Mesh> _mesh;
};

/// Draws a whole texture, centred on the object, one unit to a pixel.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Base::TypeBuilder<SpriteRenderer>& type);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

    Drawing GetDrawing() override;

private:
    std::shared_ptr<Texture> _texture;
    Color _color{1, 1, 1, 1};
    Mesh _quad;
};

}  // namespace Engine
