/*
 * Moves, turns and scales a target over time. A `VectorTween` works on one property, given as a
 * getter and a setter: on start it reads the value and settles the delta through `ChooseDelta`,
 * and on each update it writes the start value plus `OffsetAt(progress)`. Derived classes override
 * these two hooks or set the axes. The `Change...` functions at the end only build such tweens,
 * most through the overload that takes a vector.
 */
#include "presentation/tween/transform_actions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/random.h"

namespace QuorinTween {
namespace {

using Engine::Space;
using Engine::Vector3;
using Property = VectorTween::Property;

constexpr float FULL_TURN = 360;
// Scale has a single getter and setter, while position and rotation choose theirs by space.
constexpr Property SCALE{&ITarget::Scale, &ITarget::SetScale};

Property PositionIn(Space space) {
    return space == Space::World ? Property{&ITarget::Position, &ITarget::SetPosition}
                                 : Property{&ITarget::LocalPosition, &ITarget::SetLocalPosition};
}

Property RotationIn(Space space) {
    return space == Space::World ? Property{&ITarget::Rotation, &ITarget::SetRotation}
                                 : Property{&ITarget::LocalRotation, &ITarget::SetLocalRotation};
}

bool Has(Axes axes, Axes axis) {
    // Adding an axis that is already there changes nothing: XY with X is still XY, but XY with Z
    // is not.
    return (axes | axis) == axes;
}

// Axes without a delta are left out, so a move along x alone leaves y and z to other tweens on the
// same target.
Axes NonZeroAxes(const Vector3& delta) {
    return (delta.x != 0 ? Axes::X : Axes::None) | (delta.y != 0 ? Axes::Y : Axes::None) |
           (delta.z != 0 ? Axes::Z : Axes::None);
}

/// Brings an angle one full turn nearer to the range of one turn that begins at `least`.
float WrapOnce(float degrees, float least) {
    // With a `least` of -180, 270 becomes -90 and -200 becomes 160, while both -180 and 180 stay
    // as they are. Only one turn is taken off, so 900 becomes 540.
    if (degrees > least + FULL_TURN) {
        return degrees - FULL_TURN;
    }
    return degrees < least ? degrees + FULL_TURN : degrees;
}

// Clockwise turns are negative and lie in -360 to 0, counterclockwise ones in 0 to 360, and the
// shortest arc in -180 to 180. So 90 becomes -270 when it has to go clockwise, and -90 becomes 270
// when it has to go counterclockwise.
float TurnTowards(float degrees, RotationDirection direction) {
    switch (direction) {
        case RotationDirection::Clockwise:
            return WrapOnce(degrees, -FULL_TURN);
        case RotationDirection::Counterclockwise:
            return WrapOnce(degrees, 0);
        case RotationDirection::ShortestArc:
            return WrapOnce(degrees, -FULL_TURN / 2);
    }
    return degrees;
}

}  // namespace

VectorTween::VectorTween(Property property, const Vector3& delta, Axes axes, float duration)
    : TweenInterval(duration), _delta(delta), _axes(axes), _property(property) {}

void VectorTween::Start(ITarget& target) {
    TweenInterval::Start(target);
    // Read on every start, so a tween that is started again sets out from where the target is
    // then. It has to come before `ChooseDelta`, whose overrides use the start value.
    _startValue = (target.*_property.get)();
    _delta = ChooseDelta();
}

void VectorTween::Update(float progress) {
    // A union goes on updating its children after one of them has stopped it.
    if (!_target) {
        return;
    }
    ITarget& target = *_target;
    // Read afresh on each update, so that axes outside `_axes` are written back as they are and
    // another tween can move them at the same time.
    const Vector3 now = (target.*_property.get)();
    // Counted from the start value and not from the last update, so skipped steps and rounding do
    // not add up. On its own axes the tween overwrites whatever else was written there.
    const Vector3 next = _startValue + OffsetAt(progress);
    (target.*_property.set)({Has(_axes, Axes::X) ? next.x : now.x, Has(_axes, Axes::Y) ? next.y : now.y,
                             Has(_axes, Axes::Z) ? next.z : now.z});
}

PositionBy::PositionBy(const Vector3& distance, float duration, Space space)
    : VectorTween(PositionIn(space), distance, NonZeroAxes(distance), duration) {}

PositionTo::PositionTo(const Vector3& position, float duration, Space space, Axes axes)
    : PositionBy(Vector3(), duration, space), _endValue(position) {
    // `PositionBy` took its axes from the distance, which is only a filler here, so they are set
    // once it is built.
    _axes = axes;
}

PositionRandom::PositionRandom(const Vector3& center, float minRadius, float maxRadius, float duration,
                               Space space, Axes axes)
    : PositionBy(Vector3(), duration, space), _center(center), _minRadius(minRadius), _maxRadius(maxRadius) {
    _axes = axes;
}

// Runs on each start, so every run of a repeated tween picks a new point. The point lies around
// the centre in the plane of x and y: with a centre of (10, 0), a radius of 2 and a quarter turn
// it is (10, 2). The start value's own z is used, which makes the delta along z 0.
Vector3 PositionRandom::ChooseDelta() {
    const float angle = Engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    const float radius = Engine::Random::Range(_minRadius, _maxRadius);
    return Vector3{_center.x + radius * std::cos(angle), _center.y + radius * std::sin(angle),
                   _startValue.z} -
           _startValue;
}

PositionDropTo::PositionDropTo(const Vector3& position, float duration, float flection, bool leftFlection,
                               Space space)
    : PositionTo(position, duration, space), _flection(flection), _leftFlection(leftFlection) {}

Vector3 PositionDropTo::OffsetAt(float progress) const {
    // An ease may dip below 0, where there is no root.
    progress = std::max(progress, 0.0f);
    // The two curves bend the path: with a `_flection` of 2, a progress of 0.25 gives 0.0625 on
    // one axis and 0.5 on the other. `_leftFlection` decides which of x and y lags behind.
    const float bent = std::pow(progress, _flection);
    const float root = std::sqrt(progress);
    return {_delta.x * (_leftFlection ? bent : root), _delta.y * (_leftFlection ? root : bent), _delta.z};
}

// All axes are taken, not just those with a distance, because the jump moves y even when the
// distance along y is 0. A count below 1 is raised to 1, as 0 would leave no arc at all.
JumpBy::JumpBy(const Vector3& distance, int jumps, float height, float duration, Space space)
    : VectorTween(PositionIn(space), distance, Axes::All, duration),
      _jumps(std::max(jumps, 1)),
      _height(height) {}

Vector3 JumpBy::OffsetAt(float progress) const {
    // The fraction of the current jump. With two jumps, a progress of 0.25 is halfway through the
    // first, where 4 * 0.5 * 0.5 gives the full height. At 0.5 and at 1 the fraction is 0, so each
    // jump ends without any height left.
    const float arc = std::fmod(static_cast<float>(_jumps) * progress, 1.0f);
    return {_delta.x * progress, _delta.y * progress + 4 * _height * arc * (1 - arc), _delta.z};
}

ScaleBy::ScaleBy(const Vector3& delta, float duration)
    : VectorTween(SCALE, delta, NonZeroAxes(delta), duration) {}

// The same delta is given for all three axes, and `axes` decides which of them are written.
ScaleBy::ScaleBy(float delta, float duration, Axes axes)
    : VectorTween(SCALE, {delta, delta, delta}, axes, duration) {}

RotationBy::RotationBy(const Vector3& degrees, float duration, Space space)
    : VectorTween(RotationIn(space), degrees, NonZeroAxes(degrees), duration) {}

RotationTo::RotationTo(const Vector3& degrees, float duration, RotationDirection direction, Space space,
                       Axes axes)
    : RotationBy(Vector3(), duration, space), _endValue(degrees), _direction(direction) {
    // Set after the base is built, as in `PositionTo`, since the filler says nothing about the
    // axes.
    _axes = axes;
}

Vector3 RotationTo::ChooseDelta() {
    // The reduced angle is stored back because `Update` adds the offset to it. A start of 370
    // becomes 10, and with an end of 350 the delta along x is 340, shortened to -20. Clockwise
    // keeps that, while counterclockwise turns it into 340 again.
    _startValue = {std::fmod(_startValue.x, FULL_TURN), std::fmod(_startValue.y, FULL_TURN),
                   std::fmod(_startValue.z, FULL_TURN)};
    const Vector3 delta = _endValue - _startValue;
    // Only x and y are shortened before the direction applies.
    return {TurnTowards(TurnTowards(delta.x, RotationDirection::ShortestArc), _direction),
            TurnTowards(TurnTowards(delta.y, RotationDirection::ShortestArc), _direction),
            TurnTowards(delta.z, _direction)};
}

IntervalTween ChangePosition::By(const Vector3& delta, float duration, Space space) {
    return PositionBy(delta, duration, space);
}

IntervalTween ChangePosition::By(float dx, float dy, float dz, float duration, Space space) {
    return By(Vector3{dx, dy, dz}, duration, space);
}

// The zeros do more than add nothing: `NonZeroAxes` drops y and z, so this tween never changes
// them.
IntervalTween ChangePosition::ByX(float dx, float duration, Space space) {
    return By(dx, 0, 0, duration, space);
}

IntervalTween ChangePosition::ByY(float dy, float duration, Space space) {
    return By(0, dy, 0, duration, space);
}

IntervalTween ChangePosition::ByZ(float dz, float duration, Space space) {
    return By(0, 0, dz, duration, space);
}

IntervalTween ChangePosition::ByXY(float dx, float dy, float duration, Space space) {
    return By(dx, dy, 0, duration, space);
}

IntervalTween ChangePosition::To(const Vector3& position, float duration, Space space, Axes axes) {
    return PositionTo(position, duration, space, axes);
}

IntervalTween ChangePosition::To(float x, float y, float z, float duration, Space space, Axes axes) {
    return To(Vector3{x, y, z}, duration, space, axes);
}

// Here a 0 could be a real destination, so it is `Axes::X`, not the zeros, that keeps y and z out
// of the move.
IntervalTween ChangePosition::ToX(float x, float duration, Space space) {
    return To(x, 0, 0, duration, space, Axes::X);
}

IntervalTween ChangePosition::ToY(float y, float duration, Space space) {
    return To(0, y, 0, duration, space, Axes::Y);
}

IntervalTween ChangePosition::ToZ(float z, float duration, Space space) {
    return To(0, 0, z, duration, space, Axes::Z);
}

IntervalTween ChangePosition::ToXY(float x, float y, float duration, Space space) {
    return To(x, y, 0, duration, space, Axes::XY);
}

IntervalTween ChangeRotation::By(const Vector3& degrees, float duration, Space space) {
    return RotationBy(degrees, duration, space);
}

IntervalTween ChangeRotation::By(float dx, float dy, float dz, float duration, Space space) {
    return By(Vector3{dx, dy, dz}, duration, space);
}

IntervalTween ChangeRotation::ByX(float dx, float duration, Space space) {
    return By(dx, 0, 0, duration, space);
}

IntervalTween ChangeRotation::ByY(float dy, float duration, Space space) {
    return By(0, dy, 0, duration, space);
}

IntervalTween ChangeRotation::ByZ(float dz, float duration, Space space) {
    return By(0, 0, dz, duration, space);
}

IntervalTween ChangeRotation::To(const Vector3& degrees, float duration, Space space, Axes axes) {
    // The direction is fixed here; a turn that must go a certain way round needs a `RotationTo`
    // built directly.
    return RotationTo(degrees, duration, RotationDirection::ShortestArc, space, axes);
}

IntervalTween ChangeRotation::To(float x, float y, float z, float duration, Space space, Axes axes) {
    return To(Vector3{x, y, z}, duration, space, axes);
}

IntervalTween ChangeRotation::ToX(float x, float duration, Space space) {
    return To(x, 0, 0, duration, space, Axes::X);
}

IntervalTween ChangeRotation::ToY(float y, float duration, Space space) {
    return To(0, y, 0, duration, space, Axes::Y);
}

IntervalTween ChangeRotation::ToZ(float z, float duration, Space space) {
    return To(0, 0, z, duration, space, Axes::Z);
}

// The delta is added to the scale the target has at the start, not multiplied with it.
IntervalTween ChangeScale::By(const Vector3& delta, float duration) {
    return ScaleBy(delta, duration);
}

IntervalTween ChangeScale::By(float dx, float dy, float dz, float duration) {
    return By(Vector3{dx, dy, dz}, duration);
}

IntervalTween ChangeScale::ByX(float dx, float duration) {
    return By(dx, 0, 0, duration);
}

IntervalTween ChangeScale::ByY(float dy, float duration) {
    return By(0, dy, 0, duration);
}

IntervalTween ChangeScale::ByZ(float dz, float duration) {
    return By(0, 0, dz, duration);
}

IntervalTween ChangeScale::ByXY(float dx, float dy, float duration) {
    return By(dx, dy, 0, duration);
}

IntervalTween ChangeScale::To(const Vector3& scale, float duration, Axes axes) {
    return ScaleTo(scale, duration, axes);
}

IntervalTween ChangeScale::To(float x, float y, float z, float duration, Axes axes) {
    return To(Vector3{x, y, z}, duration, axes);
}

IntervalTween ChangeScale::ToX(float x, float duration) {
    return To(x, 0, 0, duration, Axes::X);
}

IntervalTween ChangeScale::ToY(float y, float duration) {
    return To(0, y, 0, duration, Axes::Y);
}

IntervalTween ChangeScale::ToZ(float z, float duration) {
    return To(0, 0, z, duration, Axes::Z);
}

// As with positions, the 0 for z is a filler that `Axes::XY` keeps from being taken as a goal.
IntervalTween ChangeScale::ToXY(float x, float y, float duration) {
    return To(x, y, 0, duration, Axes::XY);
}

}  // namespace QuorinTween
