#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

class RectTransform;

enum class Space { World, Local };

/// Where an object is, and its place in the hierarchy. Every object has one, as its first component.
/// Left-handed: x right, y up, z away from the viewer. World values are cached until something above moves.
class Transform final : public Component {
public:
    // Beside its object: a walk over many objects reads both.
    static void* operator new(std::size_t size) {
        return Base::PackedHeap::Allocate(size, alignof(Transform));
    }
    static void operator delete(void* memory, std::size_t size) {
        Base::PackedHeap::Release(memory, size, alignof(Transform));
    }

    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    /// The product of the scales up the hierarchy, whatever the rotations between them.
    Vector3 WorldScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees);

    void Rotate(const Vector3& eulerDegrees, Space space = Space::Local);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Local);
    /// About a world axis of any length through a world point.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

    const Matrix& LocalToWorld() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 TransformVector(const Vector3& local) const;
    /// An axis that is scaled to nothing reads as 0.
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    /// Differs from an earlier reading when the world matrix may have changed since.
    std::uint32_t Version() const;

    Ref<Transform> Parent() const;
    Transform& Root() const;
    /// An empty parent makes this a root of its scene. It becomes the last child.
    void SetParent(const Ref<Transform>& parent, bool keepWorldPlacement = true);
    /// True for itself too.
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const;
    Transform& Child(int index) const;
    /// By a path such as "Panel/Close", active or not.
    Ref<Transform> Find(std::string_view path) const;

    /// The object's rectangle; empty when it has none.
    Ref<RectTransform> GetRect() const;

private:
    friend class RectTransform;
    friend class SceneObject;
    friend class World;

    Transform* ParentTransform() const;
    void Invalidate();
    void Refresh() const;

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    // Beside the local values, which are set far more often than the world ones are read: a change then
    // touches as little memory as it can.
    mutable bool _isStale = true;
    mutable std::uint32_t _version = 0;
    RectTransform* _rect = nullptr;

    mutable Matrix _localToWorld;
    mutable Quaternion _rotation;
};

}  // namespace Engine
