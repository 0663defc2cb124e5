/*
 * Stores placement relative to the parent and derives the world matrix and rotation when they are
 * asked for. A setter changes the local value and marks the transform and everything below it
 * stale; the next reading of a world value refreshes the chain of ancestors first. World setters
 * convert their argument into the parent's space and then use the local setters. Reparenting can
 * recompute the local values so that the object stays put, and leaves the change of the tree to
 * `World`.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "base/errors.h"
#include "engine/scene/world.h"

namespace Engine {

namespace {

Vector3 Times(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

/// Where the divisor is zero, the result takes the fallback's value.
Vector3 Divide(const Vector3& a, const Vector3& b, const Vector3& fallback) {
    return {b.x != 0 ? a.x / b.x : fallback.x, b.y != 0 ? a.y / b.y : fallback.y,
            b.z != 0 ? a.z / b.z : fallback.z};
}

}  // namespace

Transform* Transform::ParentTransform() const {
    const SceneObject* parent = Owner().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::Invalidate() {
    // Whatever is below a stale transform is stale already.
    if (std::exchange(_isStale, true)) {
        return;
    }
    // Stopping early above is sound because `Refresh` never leaves a fresh transform under a stale
    // one.
    for (const auto& child : Owner().Children()) {
        child->GetTransform().Invalidate();
    }
}

void Transform::Refresh() const {
    if (!_isStale) {
        return;
    }
    _localToWorld = Matrix::Compose(_localPosition, _localRotation, _localScale);
    _rotation = _localRotation;
    if (const Transform* parent = ParentTransform()) {
        // The parent goes first, which both supplies its matrix and keeps the rule that
        // `Invalidate` relies on.
        parent->Refresh();
        // The parent stands on the left, so the local placement applies first. With no turn or
        // scale, a child at x = 2 under a parent at x = 10 ends up at x = 12.
        _localToWorld = parent->_localToWorld * _localToWorld;
        _rotation = parent->_rotation * _localRotation;
    }
    _isStale = false;
    // Counts refreshes, not changes: three setters in a row followed by one reading raise it by
    // one.
    ++_version;
}

Vector3 Transform::LocalEulerAngles() const {
    return _localRotation.EulerAngles();
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    Invalidate();
    if (_rect) {
        _rect->FollowLocalPosition();
    }
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalised, or the error of a turn in every frame would build up into a scale.
    _localRotation = rotation.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    Invalidate();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

Vector3 Transform::Position() const {
    return LocalToWorld().TransformPoint({0, 0, 0});
}

Quaternion Transform::Rotation() const {
    Refresh();
    return _rotation;
}

Vector3 Transform::EulerAngles() const {
    return Rotation().EulerAngles();
}

Vector3 Transform::WorldScale() const {
    const Transform* parent = ParentTransform();
    // Multiplied axis by axis: a scale of 3 under a parent of 2 gives 6.
    return parent ? Times(parent->WorldScale(), _localScale) : _localScale;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = ParentTransform();
    // The world rotation is the parent's times the local one, so the parent's inverse is applied
    // from the left.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // A factor on the right turns about the object's own axes, one on the left about the world's.
    space == Space::Local ? SetLocalRotation(_localRotation * turn) : SetRotation(turn * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    space == Space::Local ? SetLocalRotation(_localRotation * turn) : SetRotation(turn * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Vector3 arm = Position() - point;
    // An object that sits on the point itself only turns, so its position is not written.
    if (arm.x != 0 || arm.y != 0 || arm.z != 0) {
        SetPosition(point + Quaternion::AngleAxis(degrees, axis) * arm);
    }
    // The orientation turns by the same angle. Half a turn about y through the origin takes an
    // object from x = 1 to x = -1 and also makes it face the other way.
    Rotate(axis, degrees, Space::World);
}

const Matrix& Transform::LocalToWorld() const {
    Refresh();
    return _localToWorld;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return LocalToWorld().TransformPoint(local);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return LocalToWorld().TransformVector(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Removing the world position first leaves a pure offset, in which only rotations and scales
    // remain to be undone.
    return InverseTransformVector(world - Position());
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    // Level by level, since a flattened ancestor leaves the world matrix without an inverse.
    const Transform* parent = ParentTransform();
    // The recursion undoes the root first and this transform last. At each level the rotation is
    // undone before the scale, the reverse of how they were applied. With a scale of 2 and no
    // rotation, an offset of 6 becomes 3; with a scale of 0 it becomes 0.
    const Vector3 inParent = parent ? parent->InverseTransformVector(world) : world;
    return Divide(_localRotation.Inverse() * inParent, _localScale, {0, 0, 0});
}

std::uint32_t Transform::Version() const {
    // Without this, a change that is still pending would not show in the number.
    Refresh();
    return _version;
}

Ref<Transform> Transform::Parent() const {
    return ParentTransform();
}

Transform& Transform::Root() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Root() : Owner().GetTransform();
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPlacement) {
    // Setting the same parent again changes nothing, not even the order among its children.
    if (parent == ParentTransform()) {
        return;
    }
    // `IsChildOf` is true for the object itself as well, so this rejects both itself and its
    // descendants, either of which would close a loop.
    if (parent && parent->IsChildOf(*this)) {
        throw Base::ArgumentError(Owner().Path() + " cannot become a child of itself.");
    }
    if (keepWorldPlacement) {
        // Read while the old parent and the old local values still hold, as the lines below
        // overwrite them.
        const Vector3 position = Position(), scale = WorldScale();
        const Quaternion rotation = Rotation();
        _localPosition = parent ? parent->InverseTransformPoint(position) : position;
        _localRotation = parent ? (parent->Rotation().Inverse() * rotation).Normalized() : rotation;
        // A world scale of 6 under a parent of 2 becomes 3. Where the parent's scale is 0 no local
        // value could restore it, so the old local one stays.
        _localScale = parent ? Divide(scale, parent->WorldScale(), _localScale) : scale;
        if (_rect) {
            _rect->HoldStillUnder(parent.Get());
        }
    }
    // The scene is taken from the present root before the move, so an object that loses its parent
    // stays in the scene it was in.
    World::Current().Move(Owner(), parent ? &parent->Owner() : nullptr, Root().Owner()._scene);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    const Transform* parent = ParentTransform();
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

int Transform::ChildCount() const {
    return static_cast<int>(Owner().Children().size());
}

Transform& Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw Base::IndexOutOfRangeError(Owner().Path() + " has no child " + std::to_string(index) + ".");
    }
    return Owner().Children()[index]->GetTransform();
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const auto& child : Owner().Children()) {
        // Without a slash the whole path is the name. Only the first child that matches is
        // followed: for "Panel/Close" with two children named "Panel", a "Close" under the second
        // is not found.
        if (child->Name() == path.substr(0, slash)) {
            Transform& found = child->GetTransform();
            return slash == path.npos ? Ref(found) : found.Find(path.substr(slash + 1));
        }
    }
    return {};
}

Ref<RectTransform> Transform::GetRect() const {
    return _rect;
}

}  // namespace Engine
