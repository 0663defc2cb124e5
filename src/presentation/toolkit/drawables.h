#pragma once

#include <vector>

#include "base/event.h"
#include "presentation/toolkit/vq_base_mesh.h"

/// A centred rectangle, drawn with the material of the object's renderer.
class QuadMesh : public vqBaseMesh {
public:
    static void Describe(Base::TypeBuilder<QuadMesh>& type);

    const Engine::Vector2& Size() const { return _size; }
    void SetSize(const Engine::Vector2& size);

protected:
    void HandleCreate() override { Build(); }
    void RoundShiftChanged() override { Build(); }

    /// Overrides must call this.
    virtual void Build();
    virtual Engine::Vector2 DrawnSize() const { return _size; }

private:
    Engine::Vector2 _size{100, 100};
};

/// A rectangle of one colour: the "_TintColor" of its shared material.
class ColorQuad : public QuadMesh {
public:
    static void Describe(Base::TypeBuilder<ColorQuad>& type);

    const Engine::Color& TintColor() const { return _tintColor; }
    /// Also switches the renderer off while there is nothing to see.
    void SetTintColor(const Engine::Color& color);

    Engine::Vector2 sizeMultiplier{1, 1};

protected:
    void HandleCreate() override;
    Engine::Vector2 DrawnSize() const override { return Engine::Vector2::Scale(Size(), sizeMultiplier); }

private:
    void ApplyTint();

    Engine::Color _tintColor = Engine::Color::White();
};

/// A rectangle that fades from one colour at the bottom to another at the top.
class GradientQuad : public QuadMesh {
public:
    static void Describe(Base::TypeBuilder<GradientQuad>& type);

protected:
    void Build() override;

private:
    Engine::Color _bottomColor = Engine::Color::Black();
    Engine::Color _topColor = Engine::Color::White();
};

/// A rectangle that covers what lies behind it with its material.
class vqUIMask : public QuadMesh {
public:
    static void Describe(Base::TypeBuilder<vqUIMask>& type);

    using QuadMesh::Build;
};

/// Tints the vertex colours of the mesh beside it, in a copy of that mesh.
class DrawableMesh : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<DrawableMesh>& type);

    const Engine::Color& Color() const { return _color; }
    void SetColor(const Engine::Color& color);

protected:
    void HandleCreate() override { SetColor(_color); }

private:
    Engine::Color _color = Engine::Color::White();
    std::vector<Engine::Color> _originalMeshColors;
};

/// The measure of a grid of equal cells.
class vqGrid : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<vqGrid>& type);

    Engine::Vector2 cellSize{100, 100};
};

/// Content that is shifted along one axis; whoever moves it raises the event.
class vqScrollView : public Engine::Component {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    static void Describe(Base::TypeBuilder<vqScrollView>& type);

    Direction scrollDirection = Direction::Horizontal;
    /// Its local position falls from 0 as the content moves forward.
    Engine::Ref<Engine::Transform> contentContainer;
    float contentLength = 1;
    Base::Event<> OnContentPositionChange;
};
