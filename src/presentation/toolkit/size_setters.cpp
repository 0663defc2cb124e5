/*
 * Components that adapt their own object to the screen, and a scroll bar that follows a scroll
 * view. A setter's creation runs Init, which calls the virtual UpdateSize once; the overrides hand
 * their factor and the shared rounding choice to SizeHelper. The scroll bar measures its track in
 * RepositionForCell, and from then on the scroll view's position event moves the bar with those
 * stored measurements.
 */
#include "presentation/toolkit/size_setters.h"

#include "engine/input/collider.h"
#include "engine/scene/describe.h"
#include "presentation/toolkit/drawables.h"
#include "presentation/toolkit/vq_sprite.h"

void SizeSetter::Describe(Base::TypeBuilder<SizeSetter>& type) {
    type.Field("destroyAfterInit", &SizeSetter::destroyAfterInit)
        .Field("roundFloatPreference", &SizeSetter::roundFloatPreference);
}

void SizeSetter::Init() {
    // The flag is raised before the work, so a repeated or nested Init leaves at once and the
    // factor is not multiplied in twice.
    if (std::exchange(_isApplied, true)) {
        return;
    }
    UpdateSize();
    if (destroyAfterInit) {
        Engine::Destroy(Engine::Ref<Engine::Component>(this));
    }
}

// Skips the check of the flag, so with a factor of 2 a scale of 1 becomes 2, then 4 on the next
// call. It also blocks a later Init, and with it the removal that destroyAfterInit asks for.
void SizeSetter::ForceInit() {
    UpdateSize();
    _isApplied = true;
}

void ScaleSetter::Describe(Base::TypeBuilder<ScaleSetter>& type) {
    type.Extends<SizeSetter>().Field("scaleFactorType", &ScaleSetter::scaleFactorType);
}

void ScaleSetter::UpdateSize() {
    SizeHelper::RecalculateScale(GetTransform(), scaleFactorType, roundFloatPreference);
}

void PositionSetter::Describe(Base::TypeBuilder<PositionSetter>& type) {
    type.Extends<SizeSetter>().Field("positionFactorType", &PositionSetter::positionFactorType);
}

void PositionSetter::UpdateSize() {
    SizeHelper::RecalculatePosition(GetTransform(), positionFactorType, roundFloatPreference);
}

void SpriteSetter::Describe(Base::TypeBuilder<SpriteSetter>& type) {
    type.Extends<PositionSetter>().Field("spriteFactorType", &SpriteSetter::spriteFactorType);
}

// An object without a sprite still gets its position adapted. The two steps have separate factors
// but round alike.
void SpriteSetter::UpdateSize() {
    SizeHelper::RecalculateSizeSprite(GetComponent<vqBaseSprite>(), spriteFactorType, Fit::DontFit,
                                      roundFloatPreference);
    PositionSetter::UpdateSize();
}

void ColliderSetter::Describe(Base::TypeBuilder<ColliderSetter>& type) {
    type.Extends<PositionSetter>()
        .Field("colliderFactorType", &ColliderSetter::colliderFactorType)
        .Field("colliderFitType", &ColliderSetter::colliderFitType);
}

void ColliderSetter::UpdateSize() {
    SizeHelper::RecalculateCollider(GetComponent<Engine::BoxCollider>(), colliderFactorType, colliderFitType,
                                    roundFloatPreference);
    // An override replaces the base's UpdateSize, so without this call the position would stay
    // unscaled.
    PositionSetter::UpdateSize();
}

void MaskSetter::Describe(Base::TypeBuilder<MaskSetter>& type) {
    type.Extends<PositionSetter>().Field("maskFactorType", &MaskSetter::maskFactorType);
}

void MaskSetter::UpdateSize() {
    SizeHelper::RecalculateMask(GetComponent<vqUIMask>(), maskFactorType, roundFloatPreference);
    PositionSetter::UpdateSize();
}

void SimpleScrollBar::Describe(Base::TypeBuilder<SimpleScrollBar>& type) {
    type.Field("scrollView", &SimpleScrollBar::_scrollView)
        .Field("beginTransform", &SimpleScrollBar::_beginTransform)
        .Field("endTransform", &SimpleScrollBar::_endTransform)
        .Field("barSprite", &SimpleScrollBar::_barSprite)
        .Field("isInversed", &SimpleScrollBar::_isInversed);
}

// The bar's centre can travel only the track less one bar width, which keeps the bar between the
// two ends. For a track of 200 and a bar of 40 the travel is 160 and the half size 20, so the
// centre runs from 20 to 180.
void SimpleScrollBar::RepositionForCell(const LayoutCellInfo&) {
    const Engine::Vector3 track = _endTransform->Position() - _beginTransform->Position();
    const float barWidth = _barSprite->GetBounds().size.x * _barSprite->GetTransform().WorldScale().x;
    _direction = track.Normalized();
    _scrollLength = track.Magnitude() - barWidth;
    _barHalfSize = barWidth / 2;
    // Must follow the measurements above, since it places the bar with them.
    ScrollView_OnContentPositionChanged();
}

void SimpleScrollBar::ScrollView_OnContentPositionChanged() {
    const Engine::Vector3 content = _scrollView->contentContainer->LocalPosition();
    const float position =
        _scrollView->scrollDirection == vqScrollView::Direction::Vertical ? content.y : content.x;
    // Content normally moves towards negative positions, hence the minus sign; isInversed is for
    // content that moves the other way. With a contentLength of 400, a position of -100 gives
    // 0.25, and the bar above lands at 20 + 0.25 * 160 = 60.
    const float progress =
        Engine::Math::InverseLerp(0, _scrollView->contentLength, _isInversed ? position : -position);
    _barSprite->GetTransform().SetPosition(_beginTransform->Position() +
                                           _direction * (_barHalfSize + progress * _scrollLength));
}

void SimpleScrollBar::HandleEnable() {
    _scrollView->OnContentPositionChange.Add(this, &SimpleScrollBar::ScrollView_OnContentPositionChanged);
}

// The check allows for a reference that is empty by now; HandleEnable has none and needs the view
// to be set.
void SimpleScrollBar::HandleDisable() {
    if (_scrollView) {
        _scrollView->OnContentPositionChange.Remove(this,
                                                    &SimpleScrollBar::ScrollView_OnContentPositionChanged);
    }
}
