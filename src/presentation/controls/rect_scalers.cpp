/*
 * Turns layout changes into sizes and scales. The base class reads the local rectangle on each
 * change and passes it to the derived `Fit`, which applies it to a sprite, a transform or a
 * collider. Creation only looks up references, and the fitting itself waits for a rectangle
 * change.
 */
#include "presentation/controls/rect_scalers.h"

#include "engine/input/collider.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"
#include "presentation/toolkit/vq_sprite.h"

namespace {

template <class T>
void FindIfUnset(Engine::Ref<T>& reference, const Engine::Component& sibling) {
    // A reference that was set beforehand is kept, even if it points to another object.
    if (!reference) {
        reference = sibling.GetComponent<T>();
    }
}

}  // namespace

void RectScaler::Describe(Base::TypeBuilder<RectScaler>& type) {
    type.Field("Transform", &RectScaler::Transform);
}

void RectScaler::HandleRectChange() {
    if (Transform) {
        Fit(Transform->LocalRect());
    }
}

void RectScaler::FindReferences() {
    FindIfUnset(Transform, *this);
}

void SpriteScaler::Describe(Base::TypeBuilder<SpriteScaler>& type) {
    type.Extends<RectScaler>().Field("Sprite", &SpriteScaler::Sprite);
}

void SpriteScaler::FindReferences() {
    // The base lookup has to be called as well, since without `Transform` no fitting takes place.
    RectScaler::FindReferences();
    FindIfUnset(Sprite, *this);
}

void SpriteScaler::Fit(const Engine::Rect& rect) {
    if (Sprite && Sprite->CurrentSprite()) {
        const Engine::Vector3 size = Sprite->CurrentSprite()->GetBounds().size;
        // The scale is relative to the sprite's unscaled size: a 200 by 100 rectangle over a 50 by
        // 50 sprite gives 4 and 2.
        Sprite->SetScale({rect.width / size.x, rect.height / size.y, 0});
    }
}

void SlicedScaler::Describe(Base::TypeBuilder<SlicedScaler>& type) {
    type.Extends<RectScaler>().Field("Sprite", &SlicedScaler::Sprite);
}

void SlicedScaler::FindReferences() {
    RectScaler::FindReferences();
    FindIfUnset(Sprite, *this);
}

void SlicedScaler::Fit(const Engine::Rect& rect) {
    if (Sprite) {
        // The sprite's own scale is divided out, because it multiplies the dimensions again on
        // screen. For a width of 200 at scale 2, the dimension is 100.
        Sprite->SetDimensions({rect.width / Sprite->scale().x, rect.height / Sprite->scale().y});
    }
}

void RectObjectScaler::Describe(Base::TypeBuilder<RectObjectScaler>& type) {
    type.Extends<RectScaler>().Field("referenceSize", &RectObjectScaler::referenceSize);
}

void RectObjectScaler::Fit(const Engine::Rect& rect) {
    // A width of 300 against a reference of 200 gives a scale of 1.5. Neither side of
    // `referenceSize` may be 0.
    GetTransform().SetLocalScale({rect.width / referenceSize.x, rect.height / referenceSize.y, 0});
}

void BoxScaler::Describe(Base::TypeBuilder<BoxScaler>& type) {
    type.Extends<RectScaler>().Field("Box", &BoxScaler::Box).Field("Depth", &BoxScaler::Depth);
}

void BoxScaler::Fit(const Engine::Rect& rect) {
    if (Box) {
        Box->SetLocalScale({rect.width, rect.height, Depth});
    }
}

void BoxCollider2dScaler::Describe(Base::TypeBuilder<BoxCollider2dScaler>& type) {
    using Self = BoxCollider2dScaler;
    type.Extends<RectScaler>()
        .Field("_left", &Self::_left)
        .Field("_top", &Self::_top)
        .Field("_right", &Self::_right)
        .Field("_bottom", &Self::_bottom)
        .Field("Collider", &Self::Collider);
}

void BoxCollider2dScaler::Reset() {
    // The references come first, so that the refit at the end already has a rectangle and a
    // collider to work with.
    FindReferences();
    _left = _top = _right = _bottom = 0;
    HandleRectChange();
}

void BoxCollider2dScaler::FindReferences() {
    RectScaler::FindReferences();
    FindIfUnset(Collider, *this);
}

void BoxCollider2dScaler::Fit(const Engine::Rect& rect) {
    if (Collider) {
        // The bottom padding moves y because y grows upwards. A 100 by 50 rectangle at (0, 0) with
        // left 10, right 20, top 5 and bottom 5 becomes 70 by 40 at (10, 5), with its centre at
        // (45, 25). Negative padding enlarges the collider.
        const Engine::Rect padded{rect.x + _left, rect.y + _bottom, rect.width - (_right + _left),
                                  rect.height - (_top + _bottom)};
        Collider->SetSize(padded.Size());
        Collider->SetOffset(padded.Center());
    }
}

void BoxCollider2dScaler::Pad(float& side, float padding) {
    side = padding;
    // Refits at once, as a change of padding causes no layout change by itself.
    HandleRectChange();
}
