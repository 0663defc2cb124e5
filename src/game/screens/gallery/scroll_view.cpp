/*
 * Scrolls a content rectangle by turning drag gestures into position changes, and goes on moving
 * it after the release. A drag starts on both this view and its parent, the larger component of
 * its first move picks the one that receives the moves, and the end is again reported to both. The
 * release turns the recorded moves into a target for the inertia, which the frame handler then
 * approaches while the overscroll allowance shrinks. Eased moves run as routines beside this, and
 * a new drag stops either kind.
 */
#include "game/screens/gallery/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/gestures.h"
#include "engine/scene/describe.h"
#include "framework/ease.h"

using Engine::Vector2;
using Engine::Vector3;

namespace Kelvary {
namespace {

// The inertia takes this long whatever its distance, so a harder fling is faster, not longer.
constexpr float INERTIA_SECONDS = 2;
constexpr float EASED_MOVE_SECONDS = 1;
constexpr float LEAST_ELASTICITY = 0.000001f;

}  // namespace

void ScrollView::Describe(Base::TypeBuilder<ScrollView>& type) {
    type.Field("parent", &ScrollView::parent)
        .Field("_transformGesture", &ScrollView::_transformGesture)
        .Field("_content", &ScrollView::_content)
        .Field("_axis", &ScrollView::_axis)
        .Field("_inertia", &ScrollView::_inertia)
        .Field("_elasticity", &ScrollView::_elasticity)
        .Field("_elasticityFactor", &ScrollView::_elasticityFactor)
        .Field("_workingArea", &ScrollView::_workingArea);
}

void ScrollView::HandleCreate() {
    _transformGesture->TransformStarted.Add(this, &ScrollView::OnDragStarted);
    _transformGesture->Transformed.Add(this, &ScrollView::OnDragMoved);
    _transformGesture->TransformCompleted.Add(this, &ScrollView::OnDragEnded);
}

void ScrollView::OnDragStarted() {
    OnTransformStarted(this);
    OnTransformStarted(parent);
}

void ScrollView::OnDragMoved() {
    // A move of zero decides nothing: the field stays zero and the next move is taken instead.
    if (_firstDelta == Vector2{}) {
        _firstDelta = _transformGesture->DeltaPosition().XY();
    }
    OnTransformed(DragTaker(), *_transformGesture);
}

Engine::Ref<ScrollView> ScrollView::DragTaker() {
    // A first move of (3, -5) counts as vertical, and so does a tie. A view that only scrolls
    // sideways then passes the drag to its parent, which may be empty.
    const bool isSideways = std::abs(_firstDelta.x) > std::abs(_firstDelta.y);
    const bool isMine = isSideways ? Horizontal() : Vertical();
    return isMine ? Engine::Ref(this) : parent;
}

void ScrollView::OnDragEnded() {
    // A finger that rests sends no moves, so the view that took the drag would still have the speed of the
    // moves before the rest in its history, and fling from a still finger.
    if (const Engine::Ref<ScrollView> taker = DragTaker();
        taker && _transformGesture->DeltaPosition() == Vector3{}) {
        taker->_lastMoves = {};
    }
    OnTransformCompleted(this);
    OnTransformCompleted(parent);
    _firstDelta = {};
}

void ScrollView::OnTransformStarted(const Engine::Ref<ScrollView>& view) {
    if (!view) {
        return;
    }
    // Otherwise a running inertia or eased move would go on setting the position against the
    // finger.
    view->Stop();
    view->_lastIdx = 0;
    view->_lastMoves = {};
    view->_transformCompleted = false;
    view->_elasticityValue = 1;
}

void ScrollView::OnTransformed(const Engine::Ref<ScrollView>& view, const Engine::TransformGesture& gesture) {
    if (!view) {
        return;
    }
    const Vector3& delta = gesture.DeltaPosition();
    const Vector3 move{delta.x * view->_axis.x, delta.y * view->_axis.y, delta.z * view->_axis.z};
    view->_lastMoves[view->_lastIdx] = move.XY();
    // Runs 0 to 4 and round again, so the sixth move replaces the first.
    view->_lastIdx = (view->_lastIdx + 1) % RECORDED_MOVES;

    Engine::Transform& content = view->_content->GetTransform();
    content.SetPosition(content.Position() + move);
    view->ClampPosition();
}

void ScrollView::OnTransformCompleted(const Engine::Ref<ScrollView>& view) {
    if (!view) {
        return;
    }
    Vector2 sum;
    for (const Vector2& move : view->_lastMoves) {
        sum += move;
    }
    const Vector3 start = view->_content->GetTransform().LocalPosition();
    // Five moves of 14 units add up to 70, which gives a speed of 10 a move; an inertia factor of
    // 20 makes that a distance of 200. A drag with fewer moves is divided by the same 7 and so
    // carries less far.
    const Vector3 distance = Vector3::From(sum / HISTORY_SLOTS * view->_inertia, 0);

    view->_transformCompleted = true;
    view->_inertiaStartPos = start;
    // Snapping is given the end point and not the distance, so the start is added before the call
    // and taken off again after it.
    view->_inertiaDelta = view->Snapping ? view->Snapping(start + distance) - start : distance;
    view->_inertiaProgress = 0;
}

void ScrollView::Stop() {
    // Eased moves live in routines and the inertia in its progress, so each has to be ended on its
    // own.
    StopAllRoutines();
    _inertiaProgress = 1;
}

void ScrollView::Correct() {
    _lastMoves = {};
    _elasticityValue = 1;
    _transformCompleted = true;
}

void ScrollView::HandleFrame() {
    // The inertia goes first, so that the clamp below corrects its new position within the same
    // frame.
    StepInertia();
    if (_transformCompleted) {
        ShrinkOverscroll();
    } else if (!Snapping) {
        ClampPosition();
    }
}

void ScrollView::StepInertia() {
    if (_inertiaProgress >= 1) {
        return;
    }
    _inertiaProgress += Engine::Time::DeltaTime() / INERTIA_SECONDS;
    const float share = Ease::Expo::EaseOut(_inertiaProgress, 0, 1, 1);
    _content->GetTransform().SetLocalPosition(
        Vector3::From((_inertiaStartPos + _inertiaDelta * share).XY(), 0));
}

void ScrollView::ShrinkOverscroll() {
    if (Snapping) {
        _elasticityValue = 0;
        return;
    }
    if (_elasticityValue <= 0) {
        return;
    }
    // Takes off a share of what is left: with a factor of 5 and frames of 0.02 seconds, 1 becomes
    // 0.9 and then 0.81. That alone would hardly get to 0, hence the cut-off below. The clamp
    // after it still runs once with 0 and puts the content exactly on its limit.
    _elasticityValue -= _elasticityValue * _elasticityFactor * Engine::Time::DeltaTime();
    if (_elasticityValue < LEAST_ELASTICITY) {
        _elasticityValue = 0;
    }
    ClampPosition();
}

Vector2 ScrollView::GetMaxOffset() const {
    // Half the excess, because the content is centred: 1000 units in an area of 800 can move 100
    // either way.
    const Vector2 excess = _content->Size() - _workingArea->Size();
    return {std::max(0.0f, excess.x) / 2 * _axis.x, excess.y / 2 * _axis.y};
}

void ScrollView::ClampPosition() {
    Engine::Transform& content = _content->GetTransform();
    const Vector2 offset = content.LocalPosition().XY();
    const Vector2 maxOffset = GetMaxOffset();
    Vector3 position = Vector3::From(offset, 0);
    ClampAxis(offset.x, std::max(0.0f, maxOffset.x), position.x);
    ClampAxis(offset.y, std::max(0.0f, maxOffset.y), position.y);
    // Setting it marks everything on the page as moved.
    if (position != content.LocalPosition()) {
        content.SetLocalPosition(position);
    }
}

void ScrollView::ClampAxis(float offset, float maxOffset, float& localPosition) const {
    // With a maximum of 100, an elasticity of 50 and half of it allowed, the limit is 125, and an
    // offset of -140 becomes -125.
    const float limit = maxOffset + _elasticity * _elasticityValue;
    if (std::abs(offset) > limit) {
        localPosition = std::copysign(limit, offset);
    }
}

void ScrollView::ResetContentPosition() {
    StartRoutine(GoToPosition(Vector3::From(GetMaxOffset(), 0)));
}

void ScrollView::ScrollTo(float position) {
    const float limit = std::abs(GetMaxOffset().x);
    const Vector3& current = _content->GetTransform().LocalPosition();
    // The content moves against the scroll position: 300 puts it at x = -300, or at -250 if that
    // is the limit.
    StartRoutine(GoToPosition({-std::clamp(position, -limit, limit), current.y, current.z}));
}

Engine::Routine ScrollView::GoToPosition(Vector3 position) {
    const Vector2 start = _content->GetTransform().LocalPosition().XY();
    const Vector2 change = position.XY() - start;
    for (float progress = 0; progress < 1;) {
        progress += Engine::Time::DeltaTime() / EASED_MOVE_SECONDS;
        Engine::Transform& content = _content->GetTransform();
        const Vector2 reached = start + change * Ease::Sine::EaseInOut(progress, 0, 1, 1);
        content.SetLocalPosition(Vector3::From(reached, content.LocalPosition().z));
        co_await Engine::NextFrame();
    }
}

}  // namespace Kelvary
