#pragma once

#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Engine {
class BoxCollider;
class RectTransform;
}  // namespace Engine

class vqSlicedSprite;
class vqSprite;

/// Keeps something that knows nothing of rectangles fitted to one.
class RectScaler : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<RectScaler>& type);

    /// Fills the references that are unset from the component's own object. Creation does the same.
    virtual void Reset() { FindReferences(); }

    /// The rectangle that is measured.
    Engine::Ref<Engine::RectTransform> Transform;

protected:
    void HandleCreate() override { FindReferences(); }
    void HandleRectChange() override;

    virtual void FindReferences();
    virtual void Fit(const Engine::Rect& rect) = 0;
};

/// Stretches a sprite over the rectangle.
class SpriteScaler : public RectScaler {
public:
    static void Describe(Base::TypeBuilder<SpriteScaler>& type);

    Engine::Ref<vqSprite> Sprite;

private:
    void FindReferences() override;
    void Fit(const Engine::Rect& rect) override;
};

/// Gives a sliced sprite the rectangle's size.
class SlicedScaler : public RectScaler {
public:
    static void Describe(Base::TypeBuilder<SlicedScaler>& type);

    Engine::Ref<vqSlicedSprite> Sprite;

private:
    void FindReferences() override;
    void Fit(const Engine::Rect& rect) override;
};

/// Scales its own object with the rectangle.
class RectObjectScaler : public RectScaler {
public:
    static void Describe(Base::TypeBuilder<RectObjectScaler>& type);

    /// The size at which the scale is 1.
    Engine::Vector2 referenceSize{1, 1};

private:
    void Fit(const Engine::Rect& rect) override;
};

/// Scales a unit box to the rectangle.
class BoxScaler : public RectScaler {
public:
    static void Describe(Base::TypeBuilder<BoxScaler>& type);

    Engine::Ref<Engine::Transform> Box;
    float Depth = 1;

private:
    void Fit(const Engine::Rect& rect) override;
};

/// Lays a collider over the rectangle, less a padding.
class BoxCollider2dScaler : public RectScaler {
public:
    static void Describe(Base::TypeBuilder<BoxCollider2dScaler>& type);

    float Left() const { return _left; }
    float Top() const { return _top; }
    float Right() const { return _right; }
    float Bottom() const { return _bottom; }
    void SetLeft(float padding) { Pad(_left, padding); }
    void SetTop(float padding) { Pad(_top, padding); }
    void SetRight(float padding) { Pad(_right, padding); }
    void SetBottom(float padding) { Pad(_bottom, padding); }

    /// Also drops the padding.
    void Reset() override;

    Engine::Ref<Engine::BoxCollider> Collider;

private:
    void FindReferences() override;
    void Fit(const Engine::Rect& rect) override;
    void Pad(float& side, float padding);

    float _left = 0;
    float _top = 0;
    float _right = 0;
    float _bottom = 0;
};
