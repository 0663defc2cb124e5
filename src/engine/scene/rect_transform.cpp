/*
 * Works out where a rectangle sits and how large it is from its anchors, pivot, anchored position
 * and size delta. The setters store their inputs and end in Place, which writes the local position
 * and the size, then goes down to the child rectangles if the size or pivot changed.
 * HoldStillUnder runs the other way and derives the inputs from the local position and size.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/world.h"

namespace Engine {

namespace {

Vector2 Times(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}

Vector2 Complement(const Vector2& pivot) {
    return {1 - pivot.x, 1 - pivot.y};
}

bool IsExactly(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    _anchorMin = min;
    _anchorMax = max;
    Place();
}

void RectTransform::SetPivot(const Vector2& pivot) {
    const bool isMoved = !IsExactly(std::exchange(_pivot, pivot), pivot);
    Place(isMoved);
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    _anchoredPosition = position;
    Place();
}

void RectTransform::SetSizeDelta(const Vector2& delta) {
    _sizeDelta = delta;
    Place();
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Times(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Times(_sizeDelta, Complement(_pivot));
}

// Moves the lower corner and leaves the upper one. With pivot 0.5, size delta 100 and anchored
// position 0, the offsets are -50 and 50; setting the lower to -30 is a shift of 20, which gives
// position 10 and size delta 80, so the upper offset stays 50.
void RectTransform::SetOffsetMin(const Vector2& offset) {
    const Vector2 shift = offset - OffsetMin();
    _anchoredPosition = _anchoredPosition + Times(shift, Complement(_pivot));
    SetSizeDelta(_sizeDelta - shift);
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 shift = offset - OffsetMax();
    _anchoredPosition = _anchoredPosition + Times(shift, _pivot);
    SetSizeDelta(_sizeDelta + shift);
}

void RectTransform::SetSize(const Vector2& size) {
    SetSizeDelta(size - AnchorSpan(GetTransform().ParentTransform()));
}

Rect RectTransform::LocalRect() const {
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect rect = LocalRect();
    const auto corner = [&](float u, float v) {
        return GetTransform().TransformPoint({rect.x + u * rect.width, rect.y + v * rect.height, 0});
    };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

Vector2 RectTransform::AnchorSpan(const Transform* parent) const {
    return parent && parent->_rect ? Times(parent->_rect->_size, _anchorMax - _anchorMin) : Vector2{0, 0};
}

Vector2 RectTransform::AnchorPoint(const Transform* parent) const {
    if (!parent || !parent->_rect) {
        return {0, 0};
    }
    // The point at the pivot's share of the way between the anchors: anchors 0 and 1 with pivot
    // 0.25 give 0.25, which in a parent 200 wide with a centred pivot lies at (0.25 - 0.5) * 200 =
    // -50.
    const Vector2 anchor = _anchorMin + Times(_anchorMax - _anchorMin, _pivot);
    return Times(anchor - parent->_rect->_pivot, parent->_rect->_size);
}

void RectTransform::Place(bool isPivotMoved) {
    Transform& transform = GetTransform();
    const Transform* parent = transform.ParentTransform();
    const Vector2 position = AnchorPoint(parent) + _anchoredPosition;
    if (!IsExactly(position, {transform._localPosition.x, transform._localPosition.y})) {
        transform._localPosition.x = position.x;
        transform._localPosition.y = position.y;
        transform.Invalidate();
    }

    const Vector2 size = AnchorSpan(parent) + _sizeDelta;
    // The exchange must stay left of the ||, or a moved pivot would skip storing the new size. A
    // moved pivot counts even at the same size, because the children's anchor points are measured
    // from it.
    if (!IsExactly(std::exchange(_size, size), size) || isPivotMoved) {
        _isChangeUntold = true;
        PlaceChildren();
        World::TellRectChange(*this);
    }
}

void RectTransform::PlaceChildren() {
    // By index: a child's callback may add or remove children.
    const auto& children = Owner().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (RectTransform* rect = children[i]->GetTransform()._rect) {
            rect->Place();
        }
    }
}

void RectTransform::HoldStillUnder(const Transform* parent) {
    const Vector3& position = GetTransform().LocalPosition();
    _anchoredPosition = Vector2{position.x, position.y} - AnchorPoint(parent);
    // Under the same parent only the anchored position is derived. A new parent can give another
    // anchor span, so the size delta takes up the difference.
    if (parent != GetTransform().ParentTransform()) {
        _sizeDelta = _size - AnchorSpan(parent);
    }
}

void RectTransform::FollowLocalPosition() {
    HoldStillUnder(GetTransform().ParentTransform());
}

}  // namespace Engine
