#pragma once

#include <vector>

#include "presentation/tween/tween_target.h"

class vqBaseSprite;

namespace Engine {
class Graphic;
class MeshFilter;
class MeshRenderer;
class Renderer;
class SpriteRenderer;
}  // namespace Engine

namespace QuorinTween {

/// Stands in for a `T` on the same object.
template <class T>
class SiblingTarget : public TweenTarget {
public:
    /// Looked up on first use, and again when that one is gone.
    T& Target() const {
        if (!_target) {
            _target = GetComponent<T>();
        }
        return *_target;
    }

private:
    mutable Engine::Ref<T> _target;
};

class TransformTarget final : public SiblingTarget<Engine::Transform> {};

class GraphicTarget final : public SiblingTarget<Engine::Graphic> {
public:
    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;
};

/// Colours the shared material, and so everything else that uses it.
class RendererTarget final : public SiblingTarget<Engine::Renderer> {
public:
    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;
};

class SpriteRendererTarget final : public SiblingTarget<Engine::SpriteRenderer> {
public:
    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;
};

class VqBaseSpriteTarget final : public SiblingTarget<vqBaseSprite> {
public:
    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;
};

}  // namespace QuorinTween

/// Gives all vertices of the object's own copy of its mesh one colour. The mesh must have colours already.
class MeshTweenTarget : public QuorinTween::SiblingTarget<Engine::MeshFilter> {
public:
    /// That of the first vertex; throws `Base::IndexOutOfRangeError` when there is none.
    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;

private:
    /// Kept so that a fade allocates only once.
    std::vector<Engine::Color> _colors;
};

/// Colours the object's own copy of its mesh renderer's material.
class MeshMatTweenTarget : public QuorinTween::SiblingTarget<Engine::MeshRenderer> {
public:
    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;
};
