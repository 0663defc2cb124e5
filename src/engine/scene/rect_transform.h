#pragma once

#include <array>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

/// Gives an object a rectangle, hung by anchors inside its parent's. It stands beside the object's
/// `Transform` and keeps the local x and y in step with the anchored position, whichever is set.
///
/// Anchors and the pivot run from (0, 0) at the bottom left to (1, 1). A parent without a rectangle counts
/// as a point. A new one is 100 x 100, centred, and leaves the object where it was.
class RectTransform final : public Component {
public:
    const Vector2& AnchorMin() const { return _anchorMin; }
    const Vector2& AnchorMax() const { return _anchorMax; }
    const Vector2& Pivot() const { return _pivot; }
    /// From the anchors to the pivot.
    const Vector2& AnchoredPosition() const { return _anchoredPosition; }
    /// How much larger than the space between the anchors the rectangle is.
    const Vector2& SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(const Vector2& anchor);
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& pivot);
    void SetAnchoredPosition(const Vector2& position);
    void SetSizeDelta(const Vector2& delta);

    /// From the lower anchor to the lower corner, and from the upper anchor to the upper corner.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& offset);
    void SetOffsetMax(const Vector2& offset);

    const Vector2& Size() const { return _size; }
    /// Keeps the anchors.
    void SetSize(const Vector2& size);

    /// In the object's own space, whose origin is the pivot.
    Rect LocalRect() const;
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;

private:
    friend class SceneObject;
    friend class Transform;
    friend class World;

    Vector2 AnchorSpan(const Transform* parent) const;
    Vector2 AnchorPoint(const Transform* parent) const;
    void Place(bool isPivotMoved = false);
    /// Sets the anchored position and size delta that keep the local position and the size under `parent`.
    void HoldStillUnder(const Transform* parent);
    void PlaceChildren();
    void FollowLocalPosition();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector2 _size{100, 100};
    bool _isChangeUntold = true;
};

}  // namespace Engine
