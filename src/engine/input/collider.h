#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

class Camera;

/// A flat shape in its object's space that takes touches while it is enabled. One without a gesture on its
/// object or above it just swallows them.
class Collider : public Component {
public:
    static void Describe(Base::TypeBuilder<Collider>& type);

    const Vector2& Offset() const { return _offset; }
    void SetOffset(const Vector2& offset) { _offset = offset; }

    /// Seen along z. A shape that is scaled to nothing contains nothing.
    bool Contains(const Vector2& worldPoint) const;

protected:
    /// The point is relative to the offset.
    virtual bool ContainsLocal(const Vector2& point) const = 0;

    void HandleEnable() override;
    void HandleDisable() override;

private:
    Vector2 _offset;
};

class BoxCollider : public Collider {
public:
    static void Describe(Base::TypeBuilder<BoxCollider>& type);

    const Vector2& Size() const { return _size; }
    void SetSize(const Vector2& size) { _size = size; }

protected:
    bool ContainsLocal(const Vector2& point) const override;

    /// Without a size it takes that of what its object draws, or else that of its rectangle.
    void HandleCreate() override;

private:
    Vector2 _size;
};

class CircleCollider : public Collider {
public:
    static void Describe(Base::TypeBuilder<CircleCollider>& type);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

protected:
    bool ContainsLocal(const Vector2& point) const override;

private:
    float _radius = 50;
};

/// Always has the shape of its object's rectangle.
class RectCollider : public Collider {
protected:
    bool ContainsLocal(const Vector2& point) const override;
};

struct Hit {
    explicit operator bool() const { return static_cast<bool>(collider); }

    Ref<Collider> collider;
    Ref<Camera> camera;
};

/// What lies under a screen point: of the colliders that the topmost camera sees, the one with the smallest
/// z, and of equals the one enabled last.
Hit HitTest(const Vector2& screenPoint);

}  // namespace Engine
