/*
 * Keeps each axis as an origin plus an offset and shows their sum as the object's local position.
 * While a gesture lasts, the offset follows the finger from the point where it began, and is bent
 * once it passes an edge. A release turns the latest finger moves into a speed, which the frame
 * handler spends until the inertia time is over and no bounce is running. Dragging and coasting
 * both ask the same edge test and both end by placing the object.
 */
#include "presentation/controls/scroll.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/gestures.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"
#include "presentation/host.h"
#include "presentation/tween/tweens.h"
#include "services/extensions/numeric_extension.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float LEAST_DRAG = 1;
constexpr float MOST_DRAG = 10;
constexpr float JUMP_SECONDS = 1;
/// Marks a bounce as begun.
constexpr float FIRST_BOUNCE_TIME = 0.000001f;

/// From `value` down to 0 over the duration.
float Fade(float value, float time, float duration) {
    // A duration of 0 gives 0 at once instead of dividing by zero. Fading 8 over 0.5 s gives 6
    // after 0.125 s.
    return duration > 0 ? Engine::Math::Lerp(value, 0, time / duration) : 0;
}

}  // namespace

void Scroll::Describe(Base::TypeBuilder<Scroll>& type) {
    // The drag factor goes through its setter, so a value set by that name is clamped too.
    type.Field("ActiveAxis", &Scroll::ActiveAxis)
        .Field("InertiaTime", &Scroll::InertiaTime)
        .Field("BounceTime", &Scroll::BounceTime)
        .Field("ElasticZone", &Scroll::ElasticZone)
        .Property("_elasticDrag", &Scroll::ElasticDrag, &Scroll::SetElasticDrag)
        .Field("Borders", &Scroll::Borders);
}

void Scroll::SetElasticDrag(float drag) {
    _elasticDrag = NumericExtension::Clamp(drag, LEAST_DRAG, MOST_DRAG);
}

Vector2 Scroll::ScreenSize() const {
    return _transform->Size();
}

void Scroll::JumpTo(const Vector2& position, bool animate) {
    using namespace QuorinTween;
    // Right and top are the lower limits. With content 300 wide centred on 0 and a screen 100
    // wide, x stays between -100 and 100.
    const Vector3 target{NumericExtension::Clamp(position.x, BorderRight(), BorderLeft()),
                         NumericExtension::Clamp(position.y, BorderTop(), BorderBottom()), 0};
    // An earlier tween would go on pulling the object away from the new target.
    StopAllTweens(GetTransform());
    if (animate) {
        RunTween(GetTransform(), EaseExponentialOut(PositionTo(target, JUMP_SECONDS)));
    } else {
        GetTransform().SetLocalPosition(target);
    }
}

void Scroll::HandleCreate() {
    _gesture = Owner().GetOrAddComponent<Engine::TransformGesture>();
    _gesture->pinches = false;
    _transform = Owner().GetOrAddComponent<Engine::RectTransform>();
    // Anchors on the parent's corners with zero offsets make ScreenSize the parent's size, which
    // the borders are computed from.
    _transform->SetAnchors(Vector2::Zero(), Vector2::One());
    _transform->SetPivot({0.5f, 0.5f});
    _transform->SetOffsetMin({});
    _transform->SetOffsetMax({});
}

void Scroll::HandleStart() {
    _gesture->StateChanged.Add(this, &Scroll::HandleGesture);
}

void Scroll::HandleGesture(Engine::GestureState state) {
    if (state == Engine::GestureState::Began) {
        BeginDrag();
    } else if (state == Engine::GestureState::Changed) {
        Drag();
    } else if (state == Engine::GestureState::Ended) {
        Release();
    }
}

void Scroll::BeginDrag() {
    // Both motions restart from the position shown, which also drops any speed or bounce left from
    // before.
    _x = {.origin = GetTransform().LocalPosition().x};
    _y = {.origin = GetTransform().LocalPosition().y};
    _startedPoint = _prevPoint = _currentPoint = FingerPoint();
    _underInertia = false;
    // Moves of an earlier drag must not count towards the speed of this one.
    _lastOffsets = {};
    _lastOffsetIdx = 0;
}

void Scroll::Drag() {
    _prevPoint = std::exchange(_currentPoint, FingerPoint());
    // Measured from the start of the drag, not added up, so the bending done in the last step does
    // not build up.
    const Vector3 offset =
        GetTransform().InverseTransformVector(Vector3::From(_currentPoint - _startedPoint));
    _x.offset = offset.x;
    _y.offset = offset.y;
    ResistBeyondEdge(Axis::Y);
    ResistBeyondEdge(Axis::X);
    Place();
    RecordMove();
}

void Scroll::Release() {
    RecordMove();
    Vector2 sum;
    float moves = 0;
    for (const Vector2& move : _lastOffsets) {
        sum += move;
        moves += move == Vector2::Zero() ? 0.0f : 1.0f;
    }
    // Empty slots and pauses do not slow the fling: the moves (4, 0), (2, 0) and three zeros give
    // (3, 0). The lower bound of 1 avoids dividing by zero when the finger stood still.
    const Vector2 speed = sum / std::max(moves, 1.0f);
    _x.speed = speed.x;
    _y.speed = speed.y;
    _inertiaTime = 0;
    _underInertia = true;
}

void Scroll::RecordMove() {
    _lastOffsets[_lastOffsetIdx] = _currentPoint - _prevPoint;
    _lastOffsetIdx = (_lastOffsetIdx + 1) % _lastOffsets.size();
}

void Scroll::ResistBeyondEdge(Axis axis) {
    const std::optional<Edge> edge = PassedEdge(axis);
    if (!edge) {
        return;
    }
    Motion& motion = MotionOf(axis);
    // The offset at which the content lies exactly on the edge.
    const float toEdge = edge->position - motion.origin;
    const float overshoot = edge->side * (motion.offset - toEdge);
    const float reach = ElasticZone * _elasticDrag;
    // With an elastic zone of 10 and a drag of 3 the reach is 30. Edge 100, origin 0 and offset
    // 140 overshoot by 40, so the origin becomes -10 and the offset 120, which shows 110. Without
    // a zone the reach is 0, and this branch pins the content to the edge.
    if (overshoot > reach) {
        // The origin gives way, so that the content follows as soon as the finger turns round.
        motion.origin += toEdge - motion.offset + edge->side * reach;
        motion.offset -= edge->side * (reach - ElasticZone);
    } else if (reach > 0) {
        // The sine eases the content out to the full zone: with a zone of 10 and a reach of 30, an
        // overshoot of 15 shows about 7.1 and one of 30 shows 10.
        motion.offset =
            toEdge + edge->side * ElasticZone * std::sin(overshoot / reach * Engine::Math::PI / 2);
    }
}

void Scroll::HandleFrame() {
    if (!_underInertia) {
        return;
    }
    if (HasComeToRest()) {
        _underInertia = false;
        return;
    }
    for (const Axis axis : {Axis::Y, Axis::X}) {
        if (Moves(axis)) {
            Coast(axis);
        }
    }
    Place();
    // Advanced after the step, so the first frame coasts at full speed.
    _inertiaTime += Engine::Time::SmoothDeltaTime();
}

bool Scroll::HasComeToRest() const {
    const auto isBouncing = [this](const Motion& motion) {
        return motion.bounceTime != 0 && motion.bounceTime <= BounceTime;
    };
    // A bounce that begins late may outlast the inertia time, so both conditions are needed.
    return _inertiaTime > InertiaTime && !isBouncing(_x) && !isBouncing(_y);
}

void Scroll::Coast(Axis axis) {
    Motion& motion = MotionOf(axis);
    if (motion.bounceTime == 0) {
        motion.offset += motion.speed;
        if (const std::optional<Edge> edge = PassedEdge(axis)) {
            // Nothing has been placed yet in this step, so this is still the position of the last
            // frame.
            const Vector3 shown = GetTransform().LocalPosition();
            HitEdge(motion, *edge, axis == Axis::X ? shown.x : shown.y);
        }
        // The fade applies to the speed already faded, so the slowdown compounds: with 0.5 s of
        // inertia, steps at 0.1 s and 0.2 s leave 0.8 and then 0.48 of it.
        motion.speed = Fade(motion.speed, _inertiaTime, InertiaTime);
    }
    // Not an else, so a bounce begun just above takes its first step in the same frame.
    if (motion.bounceTime != 0) {
        motion.offset = Fade(motion.speed, motion.bounceTime, BounceTime);
        motion.bounceTime += Engine::Time::SmoothDeltaTime();
    }
}

void Scroll::HitEdge(Motion& motion, const Edge& edge, float shownPosition) {
    if (ElasticZone > 0) {
        const float beyond = edge.side * (motion.Position() - edge.position);
        const float overshoot = edge.side * std::min(beyond, ElasticZone);
        // For content released at rest at 107 past an edge at 100, the origin becomes 100 and the
        // overshoot 7, which then fades to 0.
        motion = {.origin = shownPosition - overshoot, .speed = overshoot, .bounceTime = FIRST_BOUNCE_TIME};
    } else if (motion.speed != 0) {
        // With no elastic zone there is no overshoot to bounce back from: stop here, or a fling flies past.
        motion = {.origin = edge.position};
    } else {
        // An axis without speed is left as it is and raises no event.
        return;
    }
    // Raised before the object is placed, so a local position set by a handler is overwritten in
    // the same frame.
    OnBorderReached.Raise(*this, edge.border);
}

void Scroll::Place() {
    GetTransform().SetLocalPosition({_x.Position(), _y.Position(), 0});
}

std::optional<Scroll::Edge> Scroll::PassedEdge(Axis axis) const {
    if (!Moves(axis)) {
        return std::nullopt;
    }
    const bool isX = axis == Axis::X;
    const float position = (isX ? _x : _y).Position();
    const Edge upper = isX ? Edge{Border::Left, BorderLeft(), 1} : Edge{Border::Bottom, BorderBottom(), 1};
    const Edge lower = isX ? Edge{Border::Right, BorderRight(), -1} : Edge{Border::Top, BorderTop(), -1};
    // Lying exactly on an edge does not count as passing it, so content stopped there raises
    // nothing more.
    if (position > upper.position) {
        return upper;
    }
    return position < lower.position ? std::optional(lower) : std::nullopt;
}

Vector2 Scroll::FingerPoint() const {
    const auto camera = Presentation::Host().WorldCamera();
    const Vector3 point = camera->ScreenToWorld(Vector3::From(_gesture->ScreenPosition()));
    // A locked axis reads 0, so finger movement along it adds neither to the offset nor to the
    // speed.
    return {Moves(Axis::X) ? point.x : 0, Moves(Axis::Y) ? point.y : 0};
}

void ScrollViewContent::Describe(Base::TypeBuilder<ScrollViewContent>& type) {
    type.Field("_rectTransform", &ScrollViewContent::_rectTransform);
}

void ScrollViewContent::HandleRectChange() {
    const Vector2 own = GetTransform().GetRect()->SizeDelta();
    const Vector2 content = _rectTransform->SizeDelta();
    // The content only grows: an own size of (400, 300) and a content of (250, 900) give (400,
    // 900).
    const Vector2 size{std::max(own.x, content.x), std::max(own.y, content.y)};
    _rectTransform->SetSizeDelta(size);
    const Engine::SceneObject* parent = Owner().Parent();
    Engine::Log::Info(
        Base::Format("{0}: ({1:F1}, {2:F1})", (parent ? *parent : Owner()).Name(), size.x, size.y));
}
