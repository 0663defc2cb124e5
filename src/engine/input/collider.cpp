/*
 * Keeps a list of the enabled colliders and finds the one that lies under a screen point. HitTest
 * goes through the cameras and has NearestSeenBy walk the list for each candidate. Contains takes
 * the world point back into the object's own space, where the shape's ContainsLocal decides.
 * Colliders join the list when enabled and leave it when disabled, so its order is the order of
 * enabling, and ties in z depend on that.
 */
#include "engine/input/collider.h"

#include <algorithm>

#include "base/statics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"

namespace Engine {

namespace {

Base::Static<std::vector<Ref<Collider>>> enabledColliders;

Ref<Collider> NearestSeenBy(const Camera& camera, const Vector2& screenPoint) {
    const Vector2 point = camera.ScreenToWorld(Vector3::From(screenPoint)).XY();
    Ref<Collider> nearest;
    for (const Ref<Collider>& collider : *enabledColliders) {
        // With `<=` a later entry wins at equal z: of colliders at z 3, 1 and 1 the third is
        // taken.
        if (camera.SeesLayer(collider->Owner().Layer()) && collider->Contains(point) &&
            (!nearest || collider->GetTransform().Position().z <= nearest->GetTransform().Position().z)) {
            nearest = collider;
        }
    }
    return nearest;
}

}  // namespace

void Collider::Describe(Base::TypeBuilder<Collider>& type) {
    type.Field("offset", &Collider::_offset);
}

bool Collider::Contains(const Vector2& worldPoint) const {
    const Matrix& placement = GetTransform().LocalToWorld();
    const Vector2 right = placement.xAxis.XY(), up = placement.yAxis.XY();
    const Vector2 arm = worldPoint - placement.origin.XY();
    // The divisor of Cramer's rule, which solves arm = x * right + y * up. With right (2, 0), up
    // (0, 4) and arm (1, 2) it is 8, and the point is (4, 4) / 8 = (0.5, 0.5) before the offset
    // comes off. Zero means that the axes span nothing, and is ruled out before the division.
    const float area = Vector2::Cross(right, up);
    return area != 0 &&
           ContainsLocal(Vector2{Vector2::Cross(arm, up), Vector2::Cross(right, arm)} / area - _offset);
}

void Collider::HandleEnable() {
    enabledColliders->emplace_back(this);
}

void Collider::HandleDisable() {
    std::erase(*enabledColliders, Ref(this));
}

void BoxCollider::Describe(Base::TypeBuilder<BoxCollider>& type) {
    type.Extends<Collider>().Field("size", &BoxCollider::_size);
}

bool BoxCollider::ContainsLocal(const Vector2& point) const {
    return std::abs(point.x) <= _size.x / 2 && std::abs(point.y) <= _size.y / 2;
}

void BoxCollider::HandleCreate() {
    // A size that is already set stays, and so does the offset. Otherwise both are replaced
    // together, since a mesh or rectangle need not be centred on its object.
    if (_size != Vector2()) {
        return;
    }
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (const Mesh* mesh = renderer ? renderer->GetDrawing().mesh : nullptr) {
        _size = mesh->GetBounds().size.XY();
        SetOffset(mesh->GetBounds().center.XY());
    } else if (const Ref<RectTransform> rect = GetTransform().GetRect()) {
        _size = rect->Size();
        SetOffset(rect->LocalRect().Center());
    }
}

void CircleCollider::Describe(Base::TypeBuilder<CircleCollider>& type) {
    type.Extends<Collider>().Field("radius", &CircleCollider::_radius);
}

bool CircleCollider::ContainsLocal(const Vector2& point) const {
    return point.Magnitude() <= _radius;
}

bool RectCollider::ContainsLocal(const Vector2& point) const {
    const Ref<RectTransform> rect = GetTransform().GetRect();
    return rect && rect->LocalRect().Contains(point);
}

Hit HitTest(const Vector2& screenPoint) {
    Hit best;
    for (const Ref<Camera>& camera : Camera::AllEnabled()) {
        const bool isCandidate = !camera->TargetTexture() && camera->PixelArea().Contains(screenPoint) &&
                                 (!best || camera->Depth() >= best.camera->Depth());
        // A camera that sees no collider here leaves the hit of a lower one in place.
        if (const Ref<Collider> collider = isCandidate ? NearestSeenBy(*camera, screenPoint) : nullptr) {
            best = {collider, camera};
        }
    }
    return best;
}

}  // namespace Engine
